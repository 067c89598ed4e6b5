// One melee hit of the hero landing in a running fight, as the game pays for it: the hit
// check in front of the hero, the sender chain (base damage, focus, crit, life steal, attack
// power), the enemy's handler chain and the start of its hit reaction, with the shipped sounds
// playing. Between two hits the fight runs on (untimed): the enemy's reaction plays out, its
// routines and animators tick, and both units are put back on their marks.
// The log's sinks: 0 none; 1 the shipped program's (the counting sink of the run summary and
// the flow log to standard output, here /dev/null: neither takes the chains' traces, so none
// is formatted); 2 a file sink that takes every line (a developer's full log), so the chains
// format their trace. Reports microseconds per hit and heap allocations per hit
// ("allocs_per_hit").

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <typeinfo>

#include "engine/audio/AudioModule.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/CountingSink.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/ContentFiles.h"
#include "engine/prefs/PrefsModule.h"
#include "engine/reactive/ReactiveModule.h"
#include "game/units/AttackPowerSettings.h"
#include "game/combat/CombatManager.h"
#include "game/combat/DamageCatalogue.h"
#include "game/combat/DamageHandlerUtility.h"
#include "game/combat/DamageSenderUtility.h"
#include "game/combat/FocusMultiplicationConfig.h"
#include "game/combat/PlayerCombatManager.h"
#include "game/combat/UnitReactionSettings.h"
#include "game/combat/EnemyCombatManager.h"
#include "game/units/EnemyManager.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/config/IConfigProviderService.h"
#include "game/foundation/config/Settings.h"
#include "game/foundation/sound/SoundsDatabase.h"
#include "game/foundation/sound/SoundsManager.h"
#include "game/meta/IntResourcesService.h"
#include "game/assembly/DummyEnemy.h"
#include "game/units/HealthSystem.h"
#include "game/assembly/PlayerController.h"
#include "game/units/PlayerMovement.h"
#include "game/assembly/TestScene.h"
#include "game/units/UnitState.h"
#include "game/units/UnitUtility.h"

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

// The replaced pair is malloc/free on both sides; GCC cannot see that through the inlining.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

// Marks one hit for a debugger looking for its allocations (break on it, then on operator new).
extern "C" __attribute__((noinline)) void sidebrawl_bench_hit_marker(int phase) { benchmark::DoNotOptimize(phase); }

namespace {

class Provider : public game::IConfigProviderService {
 public:
  game::AttackPowerSettings power;
  game::UnitReactionSettings reactions;
  game::FocusMultiplicationConfig focus;
  game::Settings settings;
  void* Find(const std::type_info& type, const std::string*) override {
    if (type == typeid(game::AttackPowerSettings)) return &power;
    if (type == typeid(game::UnitReactionSettings)) return &reactions;
    if (type == typeid(game::FocusMultiplicationConfig)) return &focus;
    if (type == typeid(game::Settings)) return &settings;
    return nullptr;
  }
};

struct Fight {
  Provider provider;
  game::SoundsDatabase sounds;
  std::unique_ptr<game::IntResourcesService> globalStore;
  engine::ManualClock* clock = nullptr;
  std::unique_ptr<engine::Engine> engine;
  game::PlayerController* hero = nullptr;
  game::DummyEnemy* enemy = nullptr;
  ~Fight() {
    engine.reset();
    game::EnemyManager::Clear();
    game::ConfigData::providerService = nullptr;
    game::ConfigData::Resources = nullptr;
  }
  void Frame() {
    clock->Advance(0.02);
    engine->Frame();
  }
};

void Arm(game::AbstractUnit* unit, game::CombatManager* hub) {
  hub->BuildReactions();
  hub->SetDamageSender(game::DamageSenderUtility::GetDamageSender(unit));
  hub->SetDamageHandler(game::DamageHandlerUtility::GetDamageHandler(unit));
}

std::unique_ptr<Fight> MakeFight() {
  auto f = std::make_unique<Fight>();
  game::ConfigData::providerService = &f->provider;
  f->provider.focus.FocusMultiplications = {{1.1f, {0, 0.5f}}, {1.3f, {0.5f, 1}}};
  auto clock = std::make_unique<engine::ManualClock>();
  f->clock = clock.get();
  f->engine = std::make_unique<engine::Engine>(std::move(clock));
  engine::Engine& e = *f->engine;
  engine::PrefsModule::InMemory(e);
  engine::ReactiveModule::Install(e);
  // The content's physics layers: without them the hero's hit mask names no layer.
  engine::PhysicsWorld::Of(e).LoadLayers(engine::ContentPath(e, game::ContentFiles::PhysicsLayers));
  game::TestScene::Install(e);
  f->globalStore = std::make_unique<game::IntResourcesService>("_GLOBAL_V1", std::vector<game::ResourceId>{}, false);
  game::ConfigData::Resources = f->globalStore.get();
  f->sounds = game::SoundsDatabase::LoadFile(game::SoundsDatabase::DefaultPath(), engine::AudioModule::Of(e).Clips());
  e.CreateGameObject("SoundsManager")->AddComponent<game::SoundsManager>(&f->sounds);
  game::TestScene::MakeBlock(e, "Floor", game::UnitUtils::EnvironmentLayerName(), {0, -0.5f, 0}, {40, 1, 4});
  f->hero = game::TestScene::MakeUnit<game::PlayerController, game::PlayerMovement>(
      e, "Hero", game::UnitTemplateSettings::Load("hero"), {0, 0, 0}, game::DIRECTION::Right);
  // An enemy that never runs out of health, so every hit takes the same path.
  game::UnitTemplateSettings enemySettings = game::UnitTemplateSettings::Load("melee_enemy");
  for (auto& level : enemySettings.changableStats.statsForEachLevel) level.baseHealth = 1e9f;
  f->enemy = game::TestScene::MakeUnit<game::DummyEnemy, game::AbstractMovement>(e, "Dummy", enemySettings,
                                                                                 {-1.0f, 0, 0}, game::DIRECTION::Left);
  Arm(f->hero, f->hero->gameObject().AddComponent<game::PlayerCombatManager>());
  Arm(f->enemy, f->enemy->gameObject().AddComponent<game::EnemyCombatManager>());
  game::EnemyManager::Register(f->enemy);
  for (int i = 0; i < 10; ++i) f->Frame();  // settle on the floor
  return f;
}

// Both units back on their marks, facing each other, at rest.
void PutOnMarks(Fight& fight) {
  auto place = [](game::AbstractUnit* unit, engine::Vector3 at) {
    unit->transform().setPosition(at);
    if (auto* body = unit->gameObject().GetComponent<engine::Rigidbody>()) {
      body->setPosition(at);
      body->velocity = engine::Vector3{};
    }
  };
  place(fight.hero, {0, 0, 0});
  place(fight.enemy, {-1.0f, 0, 0});
}

// The flow log as the shipped program writes it: every line but the traces.
class FlowLogSink : public engine::FileSink {
 public:
  using engine::FileSink::FileSink;
  bool Wants(engine::LogType, bool trace) const override { return !trace; }
};

void BM_HitInAFight(benchmark::State& state) {
  std::unique_ptr<Fight> fight = MakeFight();
  engine::Log& log = fight->engine->GetLog();
  if (state.range(0) == 1) {
    log.AddSink(std::make_shared<engine::CountingSink>());
    log.AddSink(std::make_shared<FlowLogSink>("/dev/null"));
  } else if (state.range(0) == 2) {
    log.AddSink(std::make_shared<engine::FileSink>("/dev/null"));
  }
  const game::DamageObject* jab = game::DamageCatalogue::Default().Get("hero_jab");
  if (!jab) {
    state.SkipWithError("no hero_jab in the hits catalogue");
    return;
  }
  auto* hub = fight->hero->gameObject().GetComponent<game::CombatManager>();
  game::HealthSystem* health = fight->enemy->Health();
  long long hits = 0;
  long long allocations = 0;
  for (auto _ : state) {
    for (int i = 0; i < 40; ++i) fight->Frame();  // the last hit's reaction plays out
    PutOnMarks(*fight);
    fight->Frame();
    const long long before = g_allocations.load(std::memory_order_relaxed);
    if (hits == 100) sidebrawl_bench_hit_marker(1);
    const auto start = std::chrono::steady_clock::now();
    const auto& hitUnits = hub->CheckForHit(*jab);
    const auto end = std::chrono::steady_clock::now();
    if (hits == 100) sidebrawl_bench_hit_marker(2);
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    ++hits;
    if (hitUnits.empty()) {
      std::fprintf(stderr, "after %lld hits: hero x %f, enemy x %f layer %d hp %f state %d\n", hits,
                   fight->hero->transform().position().x, fight->enemy->transform().position().x,
                   fight->enemy->gameObject().layer(), health->CurrentHp(), (int)fight->enemy->State()->State());
      state.SkipWithError("the hit reached nobody");
      return;
    }
  }
  state.counters["allocs_per_hit"] = hits ? static_cast<double>(allocations) / static_cast<double>(hits) : 0;
  state.counters["log_sink"] = static_cast<double>(state.range(0));
  state.SetItemsProcessed(hits);
}

BENCHMARK(BM_HitInAFight)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
