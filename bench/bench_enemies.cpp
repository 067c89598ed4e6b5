// The fight frame with N melee enemies under their behaviour trees around a hero that never
// runs out of health: the enemies are made by the unit factory from the melee preset, spread
// along a floor on both sides of the hero, and take their turns to walk up and punch.
// Reports the cost per frame, the heap allocations per steady frame ("allocs_per_frame") and
// the frame's share of a 60 fps frame of 16.7 ms ("pct_of_60fps_frame"), and the microseconds
// per frame of the phases that grow with the enemies ("us_update" with the per-frame value
// watches, "us_animators", "us_fixed_update" with the fixed-step watches and routines,
// "us_physics_step" with the contact callbacks).

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <typeinfo>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefsModule.h"
#include "engine/reactive/ReactiveModule.h"
#include "game/assembly/PlayerController.h"
#include "game/assembly/TestScene.h"
#include "game/assembly/UnitFactory.h"
#include "game/assembly/UnitPreset.h"
#include "game/combat/DamageHandlerUtility.h"
#include "game/combat/DamageSenderUtility.h"
#include "game/combat/FocusMultiplicationConfig.h"
#include "game/combat/PlayerCombatManager.h"
#include "game/combat/UnitReactionSettings.h"
#include "game/enemies/EnemyController.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/config/IConfigProviderService.h"
#include "game/foundation/config/Settings.h"
#include "game/meta/IntResourcesService.h"
#include "game/units/AttackPowerSettings.h"
#include "game/units/EnemyManager.h"
#include "game/units/PlayerMovement.h"
#include "game/units/UnitUtility.h"

std::atomic<long long> g_allocations{0};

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
  std::unique_ptr<game::IntResourcesService> globalStore;
  engine::ManualClock* clock = nullptr;
  std::unique_ptr<engine::Engine> engine;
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

std::unique_ptr<Fight> MakeFight(int n) {
  auto f = std::make_unique<Fight>();
  game::ConfigData::providerService = &f->provider;
  f->provider.focus.FocusMultiplications = {{1.1f, {0, 0.5f}}, {1.3f, {0.5f, 1}}};
  auto clock = std::make_unique<engine::ManualClock>();
  f->clock = clock.get();
  f->engine = std::make_unique<engine::Engine>(std::move(clock));
  engine::Engine& e = *f->engine;
  engine::PrefsModule::InMemory(e);
  engine::ReactiveModule::Install(e);
  game::TestScene::Install(e);
  f->globalStore = std::make_unique<game::IntResourcesService>("_GLOBAL_V1", std::vector<game::ResourceId>{}, false);
  game::ConfigData::Resources = f->globalStore.get();
  const float half = 2.0f + 1.5f * static_cast<float>(n) / 2.0f;
  game::TestScene::MakeBlock(e, "Floor", game::UnitUtils::EnvironmentLayerName(), {0, -0.5f, 0}, {2 * half + 4, 1, 4});
  game::UnitTemplateSettings heroSettings = game::UnitTemplateSettings::Load("hero");
  for (auto& level : heroSettings.changableStats.statsForEachLevel) level.baseHealth = 1e9f;
  auto* hero = game::TestScene::MakeUnit<game::PlayerController, game::PlayerMovement>(e, "Hero", heroSettings, {0, 0, 0},
                                                                                       game::DIRECTION::Right);
  auto* hub = hero->gameObject().AddComponent<game::PlayerCombatManager>();
  hub->BuildReactions();
  hub->SetDamageSender(game::DamageSenderUtility::GetDamageSender(hero));
  hub->SetDamageHandler(game::DamageHandlerUtility::GetDamageHandler(hero));
  auto* factory = e.CreateGameObject("Factory")->AddComponent<game::UnitFactory>();
  const game::UnitPreset preset = game::UnitPreset::Load("melee_enemy");
  for (int i = 0; i < n; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const float x = side * (2.0f + 1.5f * static_cast<float>(i / 2));
    auto* enemy = dynamic_cast<game::EnemyController*>(factory->CreateUnit(preset, {x, 0, 0.2f * static_cast<float>(i % 5) - 0.4f}, true));
    if (enemy) enemy->UnitTarget(hero);
  }
  for (int i = 0; i < 100; ++i) f->Frame();  // settle, the first turns taken
  return f;
}

// Wall time between the engine's phase marks, summed per phase of interest: Update with the
// per-frame value watches after it; FixedUpdate with the fixed-step watches and the routines
// waiting for the step; the physics step with its contact callbacks.
class PhaseClock {
 public:
  static constexpr std::size_t kCount = 4;
  static constexpr const char* kCounters[kCount] = {"us_update", "us_animators", "us_fixed_update", "us_physics_step"};

  void Mark(std::string_view phase) {
    const auto now = std::chrono::steady_clock::now();
    if (_open < kCount) _seconds[_open] += std::chrono::duration<double>(now - _since).count();
    _open = kCount;
    for (const auto& [mark, index] : kMarks)
      if (phase == mark) _open = index;
    _since = now;
  }
  double Seconds(std::size_t i) const { return _seconds[i]; }

 private:
  static constexpr std::pair<std::string_view, std::size_t> kMarks[] = {
      {"Update", 0}, {"Animators", 1}, {"FixedUpdate", 2}, {"PhysicsStepRoutines", 2}, {"PhysicsStep", 3}};
  double _seconds[kCount] = {};
  std::size_t _open = kCount;
  std::chrono::steady_clock::time_point _since;
};

void BM_EnemiesFightFrame(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::unique_ptr<Fight> fight = MakeFight(n);
  PhaseClock phases;
  fight->engine->phaseTrace = [&phases](std::string_view phase) { phases.Mark(phase); };
  long long frames = 0;
  const long long before = g_allocations.load();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    fight->Frame();
    ++frames;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long long allocations = g_allocations.load() - before;
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  // The frame's part of a 60 fps frame (16.7 ms), in percent.
  state.counters["pct_of_60fps_frame"] = frames ? 100.0 * seconds / static_cast<double>(frames) / (1.0 / 60.0) : 0.0;
  state.counters["enemies"] = n;
  for (std::size_t i = 0; i < PhaseClock::kCount; ++i)
    state.counters[PhaseClock::kCounters[i]] = frames ? 1e6 * phases.Seconds(i) / static_cast<double>(frames) : 0.0;
  fight->engine->phaseTrace = nullptr;
}

BENCHMARK(BM_EnemiesFightFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
