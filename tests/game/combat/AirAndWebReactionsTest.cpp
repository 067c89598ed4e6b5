// The air launch and the tweened falls, and the web wrap: their start, end and interruption
// over the victim's height, layer, vulnerability and state.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/reactions/AirLaunchReactionData.h"
#include "game/combat/reactions/TweenedFallDownReactionData.h"
#include "game/combat/reactions/TweenedLandReactionData.h"
#include "game/combat/reactions/WebDisableReaction.h"
#include "game/services/ADS.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/MeshRenderer.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"
#include "tests/game/combat/CombatTestWorld.h"
#include "tests/game/combat/ScriptedSkills.h"

namespace {

using combat_test::CombatTestWorld;
using game::ReactionType;
using game::SkillStatus;
using game::UNITSTATE;

// Runs single reactions on a dummy enemy and measures how long they last and what they leave
// behind. SetUp writes the reaction settings, creates the units and gives the dummy's model a web
// overlay. Tests then start a reaction by a forced hit, by TryStart with the settings' data, or by
// Begin with a record of their own. RunTime steps the world until the reaction stops, after which
// height, layer, state and the following reaction are read. Falls chain into a ground hit, so
// tests that go on to another case clear the running reactions first.
class AirAndWebReactionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::UnitReactionSettings& settings = w.provider.reactions;
    settings.enemyAirLaunch = {"AirLaunch", 0};  // 0.6 s
    // The curve runs over the launch's share of time and the scaler turns it into height: at the
    // end it gives 1, and 1 x 3 lifts the victim by 3.
    settings.airLaunchData.curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    settings.airLaunchData.valueScaler = 3;
    settings.airLaunchFallAnimation = {"AirFall", 0};
    settings.webDisableIdle = {"WebIdle", 0};
    settings.webDisableIdleExit = {"WebIdleExit", 0};  // 1 s
    w.Stage();
    hero = w.Hero();
    dummy = w.Enemy();
    // Only the victim needs chains here, because hits are handed straight to it with the hero
    // named as the inflictor.
    CombatTestWorld::Arm(dummy);
    w.Steps(1);
    hub = CombatTestWorld::Hub(dummy);
    // Gives the hub a last hit with the hero behind it, for the tests that start a reaction
    // without passing any damage.
    hub->LastHit.dmg = CombatTestWorld::From(hero, CombatTestWorld::StandardHit());
    // The model's web overlay.
    engine::GameObject* web = w.engine().CreateGameObject("Web", false, &dummy->UnitAnimator()->transform());
    // The web test reads this entry back as index 0 of the list.
    dummy->UnitAnimator()->elementContainers.push_back(
        {game::AvatarMeshElement::Web, web, web->AddComponent<game::MeshRenderer>("web")});
  }
  game::IUnitReactionManager* Manager() { return hub->ReactionManager(); }
  game::IUnitReaction* R(ReactionType type) { return Manager()->GetReaction(type); }
  UNITSTATE State() { return dummy->State()->State(); }
  float Height() { return dummy->transform().position().y; }
  float Invulnerable() { return dummy->StatsManager()->ChangeableStats.GetStat(game::StatsUtility::INVULNERABLE); }
  bool OwnLayer() { return dummy->gameObject().layer() == game::UnitUtils::EnemyLayer(); }
  // Counts whole frames of 0.02 s, so callers allow one or two frames of error. A reaction that
  // has already ended gives 0, and the limit makes a stuck one fail its time check instead of
  // hanging the test.
  float RunTime(game::IUnitReaction* reaction, float limit = 6) {
    int frames = 0;
    while (reaction->Status() == SkillStatus::Running && frames * 0.02f < limit) {
      w.Steps(1);
      ++frames;
    }
    return frames * 0.02f;
  }
  // Gravity goes off before the unit is moved, or the frame that follows would start pulling it
  // down. That frame lets the world take up the new position. Gravity stays off afterwards; the
  // reaction under test has to bring it back.
  void Lift(float height) {
    dummy->Movement()->Gravity(false);
    dummy->transform().setPosition({-1.2f, height, 0});
    w.Steps(1);
  }

  CombatTestWorld w;
  game::PlayerController* hero = nullptr;
  game::DummyEnemy* dummy = nullptr;
  game::CombatManager* hub = nullptr;
};

TEST_F(AirAndWebReactionsTest, AForcedLaunchRaisesTheVictimEndsItsSkillsAndFallsIntoAGroundHit) {
  auto skills = std::make_shared<combat_test::ScriptedSkills>();
  skills->skill.status = SkillStatus::Running;
  hub->Build(skills, nullptr, nullptr, nullptr);
  // The chains are made again after Build, with the scripted skills already on the hub.
  CombatTestWorld::Arm(dummy);
  game::DamageObject hit = CombatTestWorld::StandardHit();
  // The override names the reaction outright; the same standard hit would otherwise play a plain
  // Hit.
  hit.overridedData.reaction = ReactionType::AirLaunch;
  dummy->TakeHit(CombatTestWorld::From(hero, hit));

  EXPECT_EQ(Manager()->ActiveReactionTypes(), std::vector<ReactionType>{ReactionType::AirLaunch});
  EXPECT_EQ(skills->skill.status, SkillStatus::Failed) << "the running skill is ended, not left Running";
  // While it rises the victim is invulnerable, off its own layer and free of gravity. The first
  // two are given back when the launch ends, before the fall is over.
  EXPECT_EQ(Invulnerable(), 1);
  EXPECT_FALSE(OwnLayer());
  EXPECT_FALSE(dummy->Movement()->Gravity());
  // 0.6 s is 30 frames; the margin is one frame and a little for rounding.
  EXPECT_NEAR(RunTime(R(ReactionType::AirLaunch)), 0.6f, 0.021f);
  EXPECT_NEAR(Height(), 3, 0.05f);
  EXPECT_EQ(Invulnerable(), 0);
  EXPECT_TRUE(OwnLayer());
  // TweenFallDown from 3 with fallHeight 4 and fallDuration 1: 0.75 s.
  EXPECT_EQ(Manager()->ActiveReactionTypes(), std::vector<ReactionType>{ReactionType::TweenFallDown});
  EXPECT_NEAR(RunTime(R(ReactionType::TweenFallDown)), 0.75f, 0.041f);
  EXPECT_NEAR(Height(), 0, 0.01f);
  // Launch, fall and ground hit follow each other without any call from the test, and one alone is
  // active at each check.
  EXPECT_EQ(Manager()->ActiveReactionTypes(), std::vector<ReactionType>{ReactionType::GroundHit});
}

TEST_F(AirAndWebReactionsTest, TheLaunchHeightIsAddedToWhereItStartsAndAnInterruptionGivesTheUnitBack) {
  Lift(1);
  Manager()->TryStart(ReactionType::AirLaunch, nullptr);
  RunTime(R(ReactionType::AirLaunch));
  // Started at 1 and raised by 3, the unit ends at 4; a launch to a fixed height would stop at 3.
  EXPECT_NEAR(Height(), 4, 0.05f);
  Manager()->InterruptAll();

  Manager()->TryStart(ReactionType::AirLaunch, nullptr);
  // Ten frames are 0.2 s of the 0.6 s launch, so the interruption comes in mid-air.
  w.Steps(10);
  // Everything must be given back within this call, as no frame is stepped before the checks.
  // Gravity returns too, since no fall has run to bring the unit down.
  R(ReactionType::AirLaunch)->Interrupt();
  EXPECT_EQ(Invulnerable(), 0);
  EXPECT_TRUE(OwnLayer());
  EXPECT_TRUE(dummy->Movement()->Gravity());
}

TEST_F(AirAndWebReactionsTest, ATweenedFallKeepsItsSpeedFromAnyHeight) {
  struct Case {
    const char* name;
    float height, fallHeight, expected;
  };
  // The time is height / fallHeight x fallDuration, with a duration of 1 s: 2 / 4 gives 0.5 s, 4 /
  // 4 gives 1 s and 0 / 4 ends at once. A fall height of 0 cannot be divided by, so the whole
  // duration is used.
  const Case cases[] = {
      {"from 2", 2, 4, 0.5f},
      {"from 4", 4, 4, 1.0f},
      {"on the floor", 0, 4, 0},
      {"no fall height: the whole duration", 2, 0, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before ended in a ground hit, which must not be taken for this case's result.
    Manager()->InterruptAll();
    if (c.height > 0) Lift(c.height);
    auto record = std::make_shared<game::TweenedFallDownReactionData>(game::AnimatorTriggerInfo("AirFall", 0),
                                                                      c.fallHeight, 1);
    // Begin takes the record directly, so each case sets its own fall height in place of the one
    // in the settings.
    R(ReactionType::TweenFallDown)->Begin(record);
    EXPECT_NEAR(RunTime(R(ReactionType::TweenFallDown)), c.expected, 0.041f);
    EXPECT_NEAR(Height(), 0, 0.02f);
    EXPECT_EQ(Manager()->ActiveReactionTypes(), std::vector<ReactionType>{ReactionType::GroundHit});
  }
  // One warning over all four cases: the zero fall height alone gives it, and starting on the
  // floor does not.
  EXPECT_EQ(w.log().Count(engine::LogType::Warning, "fallHeight"), 1);
}

TEST_F(AirAndWebReactionsTest, AnInterruptedFallStillLandsInAGroundHitUnlessTheUnitIsDead) {
  for (bool dead : {false, true}) {
    SCOPED_TRACE(dead ? "dead" : "alive");
    Manager()->InterruptAll();
    Lift(3);
    Manager()->TryStart(ReactionType::TweenFallDown, nullptr);
    // 0.2 s into a fall from 3 that takes 0.75 s, so the hit and the interruption both meet it in
    // the air.
    w.Steps(10);
    // Hits play no reaction while it falls.
    dummy->TakeHit(CombatTestWorld::From(hero, CombatTestWorld::StandardHit()));
    EXPECT_EQ(Manager()->ActiveReactionTypes(), std::vector<ReactionType>{ReactionType::TweenFallDown});
    // Sets the flag alone, without a death request, so the two rounds differ in nothing but what
    // the fall reads when it is interrupted.
    dummy->StatsManager()->IsDead(dead);
    R(ReactionType::TweenFallDown)->Interrupt();
    const std::vector<ReactionType> expected =
        dead ? std::vector<ReactionType>{} : std::vector<ReactionType>{ReactionType::GroundHit};
    EXPECT_EQ(Manager()->ActiveReactionTypes(), expected);
    dummy->StatsManager()->IsDead(false);
  }
}

TEST_F(AirAndWebReactionsTest, AnEasedLandingTakesTheFallClip) {
  Lift(2);
  R(ReactionType::TweedLand)->Begin(
      std::make_shared<game::TweenedLandReactionData>(game::AnimatorTriggerInfo("AirFall", 0), 0));
  EXPECT_NEAR(RunTime(R(ReactionType::TweedLand)), 0.5f, 0.041f);
  EXPECT_NEAR(Height(), 0, 0.02f);
  // Lift switched gravity off, so finding it on shows that the landing gave it back.
  EXPECT_TRUE(dummy->Movement()->Gravity());
}

TEST_F(AirAndWebReactionsTest, TheWebHoldsTheUnitForItsTimeAndFadesOverTheExit) {
  struct Case {
    const char* name;
    float disable;
    game::AnimatorTriggerInfo exit;
    float expected;
  };
  // Stun ("Hit" 0) 0.5 s, exit 1 s.
  const Case cases[] = {
      {"3 s: 1.5 s of idle loop", 3, {"WebIdleExit", 0}, 3},
      {"1 s: no idle", 1, {"WebIdleExit", 0}, 1.5f},
      {"no exit clip: the web goes at once", 3, {}, 3},
  };
  auto* web = static_cast<game::WebDisableReaction*>(R(ReactionType::WebDisable));
  engine::GameObject* overlay = dummy->UnitAnimator()->elementContainers[0].element.Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto record = std::make_shared<game::WebDisableReactionData>();
    record->disableDuration = c.disable;
    record->stunnInfo = {"Hit", 0};
    record->idleInfo = {"WebIdle", 0};
    record->idleExitInfo = c.exit;
    record->avatarMeshElement = game::AvatarMeshElement::Web;
    // The same reaction object serves all the cases, so Begin has to bring back the overlay and
    // the full opacity that the case before took away.
    web->Begin(record);
    EXPECT_EQ(State(), UNITSTATE::STUNN);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(web->WebOpacity(), 1);
    EXPECT_NEAR(RunTime(web), c.expected, 0.041f);
    EXPECT_EQ(web->Status(), SkillStatus::Success);
    EXPECT_FALSE(overlay->activeSelf());
    // The stun state must be left by the reaction itself; nothing else here sets the unit back to
    // idle.
    EXPECT_EQ(State(), UNITSTATE::IDLE);
  }

  // Interrupted mid-way: the web goes at once and the reaction ends as a success.
  auto record = std::make_shared<game::WebDisableReactionData>();
  record->disableDuration = 3;
  record->avatarMeshElement = game::AvatarMeshElement::Web;
  web->Begin(record);
  // 0.4 s of a 3 s hold, long before it would end by itself.
  w.Steps(20);
  web->Interrupt();
  EXPECT_EQ(web->Status(), SkillStatus::Success);
  EXPECT_EQ(web->WebOpacity(), 0);
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_EQ(State(), UNITSTATE::IDLE);
}

TEST_F(AirAndWebReactionsTest, TheWebFadeOnThePersistentHolderEndsWithTheUnit) {
  // With this holder in the world the fade runs as a routine on it and not on the unit, so
  // destroying the unit does not stop it by itself.
  engine::GameObject* holder = w.engine().CreateGameObject("ADS");
  holder->AddComponent<game::ADS>();
  auto record = std::make_shared<game::WebDisableReactionData>();
  // The 1 s exit takes up the whole hold, leaving no idle loop, so the fade is already under way
  // after ten frames.
  record->disableDuration = 1;
  record->idleExitInfo = {"WebIdleExit", 0};
  record->avatarMeshElement = game::AvatarMeshElement::Web;
  R(ReactionType::WebDisable)->Begin(record);
  w.Steps(10);  // fading on the holder now
  // Makes sure there is a routine to end; otherwise the zero at the close would prove nothing.
  ASSERT_GT(holder->GetComponent<game::ADS>()->RunningRoutineCount(), 0);
  w.engine().Destroy(&dummy->gameObject());
  w.Steps(60);  // the fade would have touched the gone unit here
  EXPECT_EQ(holder->GetComponent<game::ADS>()->RunningRoutineCount(), 0);
}

TEST_F(AirAndWebReactionsTest, AForcedWebHitWrapsTheVictimForTheHitsDuration) {
  game::DamageObject hit = CombatTestWorld::StandardHit();
  hit.overridedData.reaction = ReactionType::WebDisable;
  // The hit's own duration sets the hold, and the run time measured below must come to these 2 s.
  hit.overridedData.duration = 2;
  hit.skillInvoker = game::SkillType::WebShoot;
  // The index travels with the hit into the victim's animator, where it is read back as the hit
  // trigger's integer.
  hit.effects.hitAnimationIndex = 1;
  dummy->TakeHit(CombatTestWorld::From(hero, hit));
  game::IUnitReaction* web = R(ReactionType::WebDisable);
  EXPECT_EQ(web->Status(), SkillStatus::Running);
  EXPECT_EQ(dummy->UnitAnimator()->Anim()->GetInteger(game::AbstractUnitAnimator::hitTriggerIndex), 1);
  EXPECT_NEAR(RunTime(web), 2, 0.041f);
  EXPECT_EQ(State(), UNITSTATE::IDLE);
}

}  // namespace
