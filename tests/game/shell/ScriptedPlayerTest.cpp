// The scripted player plays the real game headless, with its fingers only, and the run's
// recorder counts what happened.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/FpsMonitor.h"
#include "engine/platform/RecordingAnalyticsSink.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/foundation/time/DailyVisit.h"
#include "game/shell/GameContext.h"
#include "game/shell/GameStateMachine.h"
#include "game/shell/RunRecorder.h"
#include "game/shell/Scenes.h"
#include "game/shell/ScriptedPlayer.h"
#include "game/assembly/PlayerController.h"
#include "game/loot/PropTemplates.h"
#include "game/units/HealthSystem.h"
#include "engine/scene/Templates.h"
#include "game/units/EnemyManager.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/fixtures/UiDriver.h"

namespace {

class ScriptedPlayerTest : public ::testing::Test {
 protected:
  ScriptedPlayerTest() {
    game::DailyVisit::Reset();
    engine::EventSystem::Install(world.engine());  // the fingers' pointers go through it, as in the program
    game::GameContextSettings settings;
    settings.loadSounds = false;
    settings.analyticsSink = &analytics;
    settings.fpsMonitor = &fps;
    context = std::make_unique<game::GameContext>(world.engine(), settings);
    game::RegisterScenes(world.engine(), *context);
    context->Start();
    game::GameStateMachine& flow = *context->Container()->Resolve<game::GameStateMachine>();
    engine::GameObject* runObject = world.engine().CreateGameObject("ScriptedPlayer");
    recorder = runObject->AddComponent<game::RunRecorder>();
    recorder->Init(flow);
    player = runObject->AddComponent<game::ScriptedPlayer>();
    player->Init(flow, *recorder, 1);
  }
  bool StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) world.Step();
    return done();
  }
  const std::string& State() { return context->Container()->Resolve<game::GameStateMachine>()->ActiveStateName(); }

  engine::RecordingAnalyticsSink analytics;
  engine::FixedFpsMonitor fps{60, 60, 60};
  testing_support::TestWorld world;
  std::unique_ptr<game::GameContext> context;
  game::RunRecorder* recorder = nullptr;
  game::ScriptedPlayer* player = nullptr;
};

TEST_F(ScriptedPlayerTest, WinsALevelWithTheControlsAndTheRecorderCountsTheFight) {
  // The first stage holds a bat the player picks up and drops on the way.
  ASSERT_TRUE(StepUntil([&] { return player->Finished(); }, 4500));
  EXPECT_EQ(player->StopReason(), "");
  const game::RunSummary s = recorder->Summary();
  EXPECT_EQ(s.won, 1);
  EXPECT_EQ(s.lost, 0);
  // The first level: two stages of two waves, one melee enemy each.
  EXPECT_EQ(s.hero.kills, 4);
  EXPECT_EQ(s.enemies.first, 4);
  EXPECT_EQ(s.enemies.second, 4);
  EXPECT_EQ(s.enemiesByPreset, (game::RunSummary::Counts{{"melee_enemy", 4}}));
  EXPECT_EQ(s.stages.first, 2);
  EXPECT_EQ(s.stages.second, 2);
  EXPECT_EQ(s.waves.first, 4);
  EXPECT_EQ(s.waves.second, 4);
  EXPECT_GT(s.hero.hits, 0);
  EXPECT_DOUBLE_EQ(s.hero.damageDealt, 240);  // the enemies' whole health, nothing more
  EXPECT_GT(s.skills.count("ActiveAttackSkill"), 0u);
  EXPECT_GT(s.reactions.count("Hit"), 0u);
  EXPECT_GE(s.screens.count("MainScreen"), 1u);
  EXPECT_EQ(player->Summary(), "autoplay: levels=1 won=1 lost=0 hits=" + std::to_string(s.hero.hits) +
                                   " kills=4 deaths=0");
}

// The hero is felled twice in one level (here by the test, as an enemy would): the player
// takes the revive offer once, through the rewarded ad, then gives up; the level counts as
// lost once, and the recorder sees both deaths and the revive.
TEST_F(ScriptedPlayerTest, RevivesOnceThroughTheOfferThenGivesUpAndTheLevelIsLost) {
  ASSERT_TRUE(StepUntil([&] { return State() == "GameLoopState"; }, 3000));
  auto* hero = world.engine().FindObjectOfType<game::PlayerController>();
  ASSERT_NE(hero, nullptr);
  hero->Death();
  ASSERT_TRUE(StepUntil([&] { return State() == "GameLoopState" && !hero->IsDead(); }, 600));
  EXPECT_EQ(recorder->Summary().hero.revives, 1);
  EXPECT_EQ(recorder->Summary().lost, 0);
  hero->Death();
  ASSERT_TRUE(StepUntil([&] { return player->Finished(); }, 3000));
  const game::RunSummary s = recorder->Summary();
  EXPECT_EQ(s.hero.deaths, 2);
  EXPECT_EQ(s.hero.revives, 1);
  EXPECT_EQ(s.lost, 1);
  EXPECT_EQ(s.won, 0);
  EXPECT_EQ(s.screens.count("ReviveScreen"), 1u);
}

// Hurt in a fight, the hero walks over to health lying near him, aside in depth, and takes it
// (the fingers steer the stick along the level and in depth).
TEST_F(ScriptedPlayerTest, AHurtHeroGoesForHealthLyingNear) {
  ASSERT_TRUE(StepUntil([&] { return State() == "GameLoopState"; }, 3000));
  auto* hero = world.engine().FindObjectOfType<game::PlayerController>();
  ASSERT_NE(hero, nullptr);
  world.StepFrames(5);
  game::EnemyManager::DisableAllEnemyAIs();
  // The enemies stand by out of reach, so the hero is free to look about.
  for (game::AbstractUnit* enemy : game::EnemyManager::activeEnemies())
    enemy->transform().setPosition(hero->transform().position() - engine::Vector3(8, 0, 0));
  game::HealthSystem* health = hero->Health();
  health->SetCurrentHp(1);
  const float hurt = health->CurrentHp();
  const engine::Vector3 at = hero->transform().position();
  for (float z : {1.2f, -2.4f}) {
    engine::GameObject* pickup = engine::TemplateRegistry::Of(world.engine())
                                     .Instantiate(game::PropTemplates::HealthPickup, at + engine::Vector3(1.5f, 0, z),
                                                  engine::Quaternion::identity());
    ASSERT_NE(pickup, nullptr);
    engine::Ref<engine::GameObject> ref = pickup;
    int frame = 0;
    const bool taken = StepUntil([&] { if (++frame % 50 == 0) { const engine::Vector3 q = hero->transform().position(); std::printf("DEBUG t %d %f %f hp %f/%f\n", frame, q.x, q.z, health->CurrentHp(), health->MaxHp()); } return !ref.Get(); }, 300);
    ASSERT_TRUE(taken) << "the pickup at depth " << z << " is taken";
  }
  EXPECT_EQ(recorder->Summary().props.healthPicked, 2);
  EXPECT_GT(health->CurrentHp(), hurt);
}

// A cover over the whole screen leaves the fingers nothing to press: no blow lands, and
// after 60 s of a fight without progress the player gives up. (A player that moved or hit
// through game code would not be stopped by a cover.)
TEST_F(ScriptedPlayerTest, AFightWithoutProgressEndsTheRunAfterSixtySeconds) {
  ASSERT_TRUE(StepUntil([&] { return State() == "GameLoopState"; }, 3000));
  testing_support::UiDriver ui(world);
  engine::RectTransform* cover = ui.MakeNode("Cover", ui.MakeCanvas("CoverCanvas", 1000), {0, 0}, {10000, 10000});
  cover->gameObject().AddComponent<engine::Image>();
  // The enemy stands by, so only the lack of progress can end this fight.
  world.StepFrames(5);
  game::EnemyManager::DisableAllEnemyAIs();

  world.StepSeconds(55);
  EXPECT_EQ(player->StopReason(), "");
  EXPECT_FALSE(world.engine().QuitRequested());
  // The enemy entered next to the hero, so the first blows of the fight land in its first
  // seconds; 60 s after the last of them the player gives up.
  world.StepSeconds(8);
  EXPECT_EQ(player->StopReason(), "no progress in the fight for 60 s");
  EXPECT_TRUE(world.engine().QuitRequested());
  EXPECT_EQ(recorder->Summary().hero.kills, 0);
  EXPECT_EQ(State(), "GameLoopState");
}

}  // namespace
