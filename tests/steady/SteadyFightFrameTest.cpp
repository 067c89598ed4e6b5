// A steady fight frame allocates nothing: a hero that never runs out of health among enemies
// made by the unit factory, under their behaviour trees, frame after frame, with the run's
// sounds manager and no one listening to the log (as a shipped fight with its log off; a
// line logged anyway builds its text, and that allocation is caught too). This executable
// replaces the allocator so it can count (only on the test's thread, only while armed); on a
// failure it names the frame phase of every allocation and the call stack of the first one,
// so whoever added the per-frame allocation can find it. The log's line writing is counted
// here too, for the same reason.

#include <execinfo.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "engine/audio/AudioModule.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/ContentRoot.h"
#include "engine/core/CountingSink.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/json/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "game/assembly/PlayerController.h"
#include "game/assembly/TestScene.h"
#include "game/assembly/UnitFactory.h"
#include "game/assembly/UnitPreset.h"
#include "game/core/ContentFiles.h"
#include "game/enemies/EnemyController.h"
#include "game/foundation/sound/SoundsDatabase.h"
#include "game/foundation/sound/SoundsManager.h"
#include "game/units/CameraFollow.h"
#include "game/units/EnemyManager.h"
#include "game/units/HealthSystem.h"
#include "game/units/PlayerMovement.h"
#include "game/units/UnitUtility.h"
#include "tests/game/combat/CombatTestWorld.h"

namespace {

// The frame's phases as the engine names them (Engine::phaseTrace), then "outside a frame".
constexpr std::array<const char*, 15> kPhases = {
    "Input",    "FixedSteps", "FixedUpdate", "PhysicsStepRoutines", "PhysicsStep",         "Update",
    "Routines", "Animators",  "LateUpdate",  "Tweens",              "Draw",                "EndOfFrame",
    "DeferredDestruction",    "Flush",       "outside a frame"};
constexpr std::size_t kOutside = kPhases.size() - 1;

thread_local bool t_armed = false;
thread_local std::size_t t_phase = kOutside;
thread_local std::array<long long, kPhases.size()> t_counts{};
thread_local bool t_inside = false;

// The distinct call stacks that allocated (the first few of them), with their counts.
struct Site {
  void* stack[28];
  int depth = 0;
  long long count = 0;
};
thread_local std::array<Site, 64> t_sites;
thread_local std::size_t t_siteCount = 0;

void Count() {
  if (!t_armed || t_inside) return;
  t_inside = true;
  ++t_counts[t_phase];
  Site here;
  here.depth = backtrace(here.stack, 28);
  bool known = false;
  for (std::size_t i = 0; i < t_siteCount && !known; ++i) {
    Site& s = t_sites[i];
    if (s.depth == here.depth && std::memcmp(s.stack, here.stack, sizeof(void*) * static_cast<std::size_t>(here.depth)) == 0) {
      ++s.count;
      known = true;
    }
  }
  if (!known && t_siteCount < t_sites.size()) {
    here.count = 1;
    t_sites[t_siteCount++] = here;
  }
  t_inside = false;
}

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  Count();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  Count();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  Count();
  return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace game;

class SteadyFight : public ::testing::Test {
 protected:
  // The hero and `n` enemies on a floor wide enough for them.
  void Build(int n) {
    void* warm[1];
    backtrace(warm, 1);  // its first call loads what it needs; not during a count
    engine::Engine& e = w.engine();
    engine::AudioModule::Of(e).Clips().LoadFile(engine::ContentPath(e, ContentFiles::Clips));
    sounds = SoundsDatabase::LoadFile(SoundsDatabase::DefaultPath(), engine::AudioModule::Of(e).Clips());
    e.CreateGameObject("SoundsManager")->AddComponent<SoundsManager>(&sounds);
    const float half = 2.0f + 1.5f * static_cast<float>(n) / 2.0f;
    TestScene::MakeBlock(e, "Floor", UnitUtils::EnvironmentLayerName(), {0, -0.5f, 0}, {2 * half + 4, 1, 4});
    UnitTemplateSettings heroSettings = UnitTemplateSettings::Load("hero");
    for (auto& level : heroSettings.changableStats.statsForEachLevel) level.baseHealth = 1e6f;  // never runs out; a hit still shows in a float
    hero = TestScene::MakeUnit<PlayerController, PlayerMovement>(e, "Hero", heroSettings, {0, 0, 0}, DIRECTION::Right);
    hero->gameObject().AddComponent<PlayerCombatManager>()->BuildReactions();
    combat_test::CombatTestWorld::Arm(hero);
    auto* factory = e.CreateGameObject("Factory")->AddComponent<UnitFactory>();
    const UnitPreset preset = UnitPreset::Load("melee_enemy");
    for (int i = 0; i < n; ++i) {
      const float side = i % 2 == 0 ? -1.0f : 1.0f;
      const float x = side * (2.0f + 1.5f * static_cast<float>(i / 2));
      auto* enemy = dynamic_cast<EnemyController*>(
          factory->CreateUnit(preset, {x, 0, 0.2f * static_cast<float>(i % 5) - 0.4f}, true));
      ASSERT_TRUE(enemy);
      enemy->UnitTarget(hero);
    }
    e.phaseTrace = [](std::string_view phase) {
      for (std::size_t i = 0; i < kOutside; ++i)
        if (phase == kPhases[i]) t_phase = i;
    };
  }

  // Runs `frames` frames counting allocations, with the log's sinks detached; "" when there
  // were none, else what and where.
  std::string CountedFrames(int frames) {
    engine::Log& log = w.engine().GetLog();
    log.RemoveSink(w.units.world.LogSink());
    t_counts.fill(0);
    t_siteCount = 0;
    t_armed = true;
    for (int i = 0; i < frames; ++i) {
      t_phase = kOutside;
      w.Steps(1);
    }
    t_armed = false;
    t_phase = kOutside;
    log.AddSink(w.units.world.LogSink());
    std::string report;
    for (std::size_t i = 0; i < kPhases.size(); ++i)
      if (t_counts[i] > 0) report += std::to_string(t_counts[i]) + " in " + kPhases[i] + "; ";
    for (std::size_t i = 0; i < t_siteCount; ++i) {
      const Site& site = t_sites[i];
      report += "\n" + std::to_string(site.count) + " from:\n";
      if (char** names = backtrace_symbols(site.stack, site.depth)) {
        for (int k = 3; k < site.depth; ++k) report += std::string("  ") + names[k] + "\n";  // below the allocator
        std::free(names);
      }
    }
    return report;
  }

  combat_test::CombatTestWorld w;
  SoundsDatabase sounds;
  PlayerController* hero = nullptr;
};

class SteadyFightFrameTest : public SteadyFight, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { Build(GetParam()); }
};

// Keeps one more heap block every frame: what the check must catch.
class AllocatesEveryFrame : public engine::Component {
 public:
  void Update() override { _kept.push_back(std::make_unique<int>(1)); }

 private:
  std::vector<std::unique_ptr<int>> _kept;
};

// Hurts every unit it is given and heals it back within its Update: each unit's health
// watches are queued for the frame's check, all in one frame, which no frame before did.
class HurtsAndHeals : public engine::Component {
 public:
  std::vector<HealthSystem*> healths;
  void Update() override {
    for (HealthSystem* h : healths) {
      h->SubstractHealth(1);
      h->AddHealth(1);
    }
  }
};

TEST_F(SteadyFight, AFrameThatChangesEveryUnitsHealthAllocatesNothing) {
  Build(10);
  w.Steps(600);
  auto* hurts = w.engine().CreateGameObject("Hurts")->AddComponent<HurtsAndHeals>();
  w.Steps(1);  // its first frame may grow the engine's component lists
  for (AbstractUnit* enemy : EnemyManager::activeEnemies())
    if (HealthSystem* h = enemy->Health()) hurts->healths.push_back(h);
  ASSERT_EQ(hurts->healths.size(), 10u);
  EXPECT_EQ(CountedFrames(5), "");
}

// The battle camera following the hero among the enemies (their places read each frame, as
// the level hands them in) allocates nothing either.
TEST_F(SteadyFight, TheBattleCameraFollowingTheFightAllocatesNothing) {
  engine::Screen::SetSize(1920, 1080);
  Build(10);
  CameraSettings content;
  ASSERT_TRUE(engine::LoadJsonRecord(engine::ContentPath("config/cameraSettings.json"), content));
  CameraFollow* follow = CameraFollow::CreateRig(w.engine(), content, {0, 3, 10});
  follow->EnemyPositions = [](std::vector<float>& xs) {
    xs.clear();
    EnemyManager::ForEachActive([&xs](AbstractUnit* enemy) { xs.push_back(enemy->transform().position().x); });
  };
  follow->SetUnitTarget(hero);
  w.Steps(600);
  ASSERT_TRUE(follow->IsEnemySpawned());
  // The camera moves in the late update; the fight's own frames are the other tests' concern
  // (with a camera the enemies see the hero on screen and more of them strike at once).
  const std::string report = CountedFrames(60);
  EXPECT_EQ(report.find(" in LateUpdate;"), std::string::npos) << report;
}

// The log hands a line to its sinks without copying their list: a line whose text is made
// already costs no allocation to write.
TEST(SteadyLog, WritingALineAllocatesNothingBeyondItsText) {
  engine::Log log;
  auto counts = std::make_shared<engine::CountingSink>();
  log.AddSink(counts);
  log.AddSink(std::make_shared<engine::CountingSink>());
  std::string text(64, 'x');  // longer than any in-place string
  t_counts.fill(0);
  t_siteCount = 0;
  t_phase = kOutside;
  t_armed = true;
  log.Warning(std::move(text));
  t_armed = false;
  EXPECT_EQ(t_counts[kOutside], 0);
  EXPECT_EQ(counts->Count(engine::LogType::Warning), 1);
}

TEST_P(SteadyFightFrameTest, AllocatesNothing) {
  w.Steps(600);  // settle on the floor, the first turns are taken, kept buffers grow
  const float health = hero->Health()->CurrentHp();
  EXPECT_EQ(CountedFrames(120), "") << "allocations in " << GetParam() << "-enemy fight frames";
  EXPECT_LT(hero->Health()->CurrentHp(), health) << "no enemy's hit landed in the counted frames";
  for (const engine::LogMessage& m : w.log().messages)
    EXPECT_EQ(m.type, engine::LogType::Info) << m.text;
}

TEST_F(SteadyFight, CatchesAnAllocationInTheFrame) {
  Build(10);
  w.Steps(200);
  hero->gameObject().AddComponent<AllocatesEveryFrame>();
  w.Steps(1);  // its first frame may grow the engine's component lists
  const std::string report = CountedFrames(10);
  EXPECT_NE(report.find(" in Update; "), std::string::npos) << report;
  EXPECT_NE(report.find("\n10 from:\n"), std::string::npos) << report;  // once a frame, one call stack
  EXPECT_NE(report.find("make_unique"), std::string::npos) << report;
}

// A unit's first attack and first hit taken allocate nothing (what they need is made with the
// unit), so the counted frames may hold enemies' first turns, as they do with many enemies.
INSTANTIATE_TEST_SUITE_P(Enemies, SteadyFightFrameTest, ::testing::Values(5, 8, 10, 100));

}  // namespace
