// How enemies wait between attacks and steer: the strategies' timing, their points and
// bad-position answers inside a level's borders, the crowd steering, the layer outside the
// level, the hub's notices to the tree and the stage's attack pacing.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/bt/BehaviourTree.h"
#include "engine/bt/BehaviourTreeRunner.h"
#include "engine/bt/BtLibrary.h"
#include "engine/json/Json.h"
#include "game/enemies/EnemyBehaviourProvider.h"
#include "game/enemies/EnemyMovement.h"
#include "game/enemies/EnemyTasks.h"
#include "game/enemies/KeepDistanceStrategy.h"
#include "game/enemies/MoveBehindStrategy.h"
#include "game/enemies/RandomMoveStrategy.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/units/UnitState.h"
#include "game/units/UnitUtility.h"
#include "tests/game/enemies/EnemyFightWorld.h"

using namespace game;
using combat_test::CombatTestWorld;
using enemy_test::EnemyFightTest;

namespace {

// A fixed level, x from -5 to 5 and z from -1 to 1. The setters do nothing, so the bounds the
// tests calculate with hold for the whole run.
class Borders : public IGameBordersService {
 public:
  engine::Vector2 HorizontalAxis() const override { return {-5, 5}; }
  engine::Vector2 VerticalAxis() const override { return {-1, 1}; }
  void SetVerticalAxis(engine::Vector2) override {}
  void InitLevel(std::shared_ptr<ILevelManager>) override {}
};

class WaitTacticsTest : public EnemyFightTest {
 protected:
  // An enemy inside the borders with its tree paused and its AI off, so only the strategy
  // under test moves it.
  EnemyController* Still(float x, float z = 0) {
    EnemyController* e = Enemy(x, z);
    // The borders are handed over before the first step, so the enemy does not run a frame without
    // them.
    e->Construct(&borders);
    w.Steps(1);
    e->gameObject().GetComponent<engine::BehaviourTreeRunner>()->setEnabled(false);
    e->EnableAI(false);
    // The position is set a second time because the enemy's tree and AI were still on during the
    // step above and may have moved it.
    e->transform().setPosition({x, 0, z});
    e->Stay();
    w.Steps(1);
    return e;
  }
  // Steps the strategy once per frame until it finishes or `frames` pass.
  static int StepUntilFinished(IEnemyMoveStrategy& s, CombatTestWorld& world, int frames) {
    for (int i = 0; i < frames; ++i) {
      s.Move();
      world.Steps(1);
      if (s.IsFinished()) return i;
    }
    return -1;
  }
  Borders borders;
};

// Both ends of the duration range are equal, so nothing is left to chance in how long a strategy
// runs. Turning to the target is switched off as well.
MoveSettings Timed(float seconds) {
  MoveSettings m;
  m.duration = {seconds, seconds};
  m.lookAtTarget = false;
  return m;
}

}  // namespace

TEST_F(WaitTacticsTest, TheFirstMoveOnlyStartsAndTheLastStepStillRuns) {
  EnemyController* e = Still(-3);
  KeepDistanceSettings keep;
  // Assigns through a reference to the base, so just the MoveSettings part is replaced; the fields
  // that KeepDistanceSettings adds keep their values and are set separately.
  static_cast<MoveSettings&>(keep) = Timed(0.1f);
  // The enemy at -3 is about 3 m from the hero, well outside 1 to 1.5, so the strategy has to walk
  // it toward +x for as long as it runs.
  keep.distance = {1, 1.5f};
  KeepDistanceStrategy s(*e, keep, true);  // closes in while it runs
  const float x0 = e->transform().position().x;
  s.Move();
  EXPECT_EQ(s.Status(), SkillStatus::Running);
  w.Steps(1);
  EXPECT_FLOAT_EQ(e->transform().position().x, x0) << "the first call only starts";
  int frames = 0;
  // 0.1 s is five frames of 0.02 s; the bounds of 4 and 7 leave room for rounding in the summed
  // time. The limit of 50 ends the loop if the strategy never finishes.
  while (!s.IsFinished() && frames < 50) {
    s.Move();
    w.Steps(1);
    ++frames;
  }
  EXPECT_EQ(s.Status(), SkillStatus::Success);
  EXPECT_GE(frames, 4);  // 0.1 s of 0.02 s frames
  EXPECT_LE(frames, 7);
  EXPECT_GT(e->transform().position().x, x0) << "it walked toward the hero, the last step included";
}

TEST_F(WaitTacticsTest, BadPositionsNearAWallAnswerAsTheSettingsSay) {
  // The hero at -4 near the -5 wall, the enemy beyond him: no spot 2 m on the enemy's side fits.
  hero->transform().setPosition({-4, 0, 0.5f});
  // Two metres from the hero on the enemy's side would be x = -6, beyond the wall at -5, so each
  // row meets the bad position and only the chosen behaviour differs.
  EnemyController* e = Still(-4.6f, 0.5f);
  struct Case {
    const char* name;
    BehaviourForBadPosition behaviour;
    SkillStatus after;
    bool depthChanges;
  };
  const Case cases[] = {
      {"Exit fails at once", BehaviourForBadPosition::Exit, SkillStatus::Failed, false},
      {"Stay stands", BehaviourForBadPosition::Stay, SkillStatus::Running, false},
      {"RunBehind walks to the other half of the depth band", BehaviourForBadPosition::RunBehind, SkillStatus::Running,
       true},
  };
  for (const Case& c : cases) {
    e->transform().setPosition({-4.6f, 0, 0.5f});
    KeepDistanceSettings keep;
    // Five seconds is far more than the 30 frames (0.6 s) stepped below, so a status of Running or
    // Failed comes from the behaviour and not from the time running out.
    static_cast<MoveSettings&>(keep) = Timed(5);
    keep.distance = {2, 3};
    keep.behaviourNearWalls = c.behaviour;
    KeepDistanceStrategy s(*e, keep, false);
    for (int i = 0; i < 30 && !s.IsFinished(); ++i) {
      s.Move();
      w.Steps(1);
    }
    EXPECT_EQ(s.Status(), c.after) << c.name;
    // In the band from -1 to 1 the hero's z = 0.5 is (0.5 + 1) / 2 = 0.75 of the way, the upper
    // half, so running behind leads toward lower z. The enemy starts at 0.5, and falling below 0.4
    // shows that it really left.
    EXPECT_EQ(e->transform().position().z < 0.4f, c.depthChanges) << c.name;  // the hero stands at 0.5 (t = 0.75)
  }
}

TEST_F(WaitTacticsTest, PointsStayInsideTheLevelAndNearTheHero) {
  EnemyController* e = Still(-3);
  MoveRandomSettings wander;
  static_cast<MoveSettings&>(wander) = Timed(100);
  // A radius of 20 m is far larger than the level, so unlimited points would often fall outside.
  // It is the limits that keep them in, not a small radius.
  wander.moveRadius = 20;
  wander.xAxisBorder = 1.5f;
  wander.stayDelay = {0, 0};
  RetreatSettings retreat;
  static_cast<MoveSettings&>(retreat) = Timed(100);
  retreat.distance = {3, 30};
  // With both ends at 60 only the distance varies between draws, and still each draw has to end in
  // the same corner, (-5 + r, 1 - r).
  retreat.angle = {60, 60};
  // The limits apply to the whole body: a point keeps one capsule radius away from the border,
  // hence 1 - r in depth and -5 + r at the wall.
  const float r = e->Capsule()->radius;
  // The points are drawn at random, so the check is repeated, with new strategies each time
  // because a strategy picks its point when it initialises.
  for (int draw = 0; draw < 10; ++draw) {
    RandomMoveStrategy s(*e, wander);
    s.Move();
    s.Move();  // Init picks the point
    EXPECT_LE(std::fabs(s.targetPoint.x - hero->transform().position().x), 1.5f + 1e-4f);
    EXPECT_LE(std::fabs(s.targetPoint.z), 1 - r + 1e-4f);
    RetreatStrategy back(*e, retreat);
    back.Move();
    back.Move();
    EXPECT_FLOAT_EQ(back.targetPoint.x, -5 + r) << "3 to 30 m farther from the hero, clamped at the wall";
    EXPECT_FLOAT_EQ(back.targetPoint.z, 1 - r) << "60 degrees off in depth, clamped at the band's edge";
  }
}

TEST_F(WaitTacticsTest, MoveBehindGivesUpWhenTooManyStandBehindTheHero) {
  // The hero faces Right (toward -x): the enemies at +x are behind him.
  EnemyController* e = Still(3);
  // Needed just for the count: together with the enemy under test it makes two behind the hero and
  // none in front.
  Still(4);
  MoveBehindSettings behind;
  static_cast<MoveSettings&>(behind) = Timed(5);
  // With 0 in front and 2 behind, a setting of 1 makes the strategy give up, while -5 further down
  // lets it go ahead with the same enemies.
  behind.enemyInFrontOfPlayer = 1;
  behind.distance = {1, 1};
  MoveBehindStrategy s(*e, behind);
  // Cleared so that the message checked below can only come from this strategy.
  w.log().Clear();
  s.Move();
  s.Move();
  EXPECT_EQ(s.Status(), SkillStatus::Failed);
  EXPECT_TRUE(w.log().Contains("Enemys in front 0 behind 2"));

  behind.enemyInFrontOfPlayer = -5;  // never too many behind
  MoveBehindStrategy go(*e, behind);
  go.Move();
  go.Move();
  EXPECT_EQ(go.Status(), SkillStatus::Running);
  EXPECT_FLOAT_EQ(go.targetPoint1.z, 1 - e->Capsule()->radius) << "the hero midway in depth: the second border";
  // The hero stands at x = 0 with his back toward +x, and both ends of the distance are 1, so the
  // second point is at 0 + 1.
  EXPECT_FLOAT_EQ(go.targetPoint2.x, 1) << "1 m behind the hero's back";
  // The loop ends when pointNumber reaches 3, after both target points; 400 frames (8 s) cap a
  // walk that never gets there.
  for (int i = 0; i < 400 && go.pointNumber < 3; ++i) {
    go.Move();
    w.Steps(1);
  }
  EXPECT_EQ(go.pointNumber, 3) << "it walked through both points";
}

TEST_F(WaitTacticsTest, TheCrowdPushesTheFarthestEnemyApartAndALoneOneSteersStraight) {
  // Measured before the other enemies are made, because the first half needs a world in which
  // nobody can push this one.
  EnemyController* lone = Still(-3);
  auto* steering = dynamic_cast<EnemyMovement*>(lone->Movement());
  ASSERT_TRUE(steering);
  // The target is 1 m away in depth alone, from (-3, 0, 0) to (-3, 0, 1), so with no push the
  // direction is exactly (0, 0, 1).
  const engine::Vector3 d = steering->EnemyMove()->GetDirection({-3, 0, 1}, -1);
  EXPECT_NEAR(d.x, 0, 1e-5f);
  EXPECT_NEAR(d.z, 1, 1e-5f);
  EXPECT_EQ(steering->EnemyMove()->Separation(), engine::Vector3());

  EnemyController* near = Still(-1);
  Still(-2.9f);  // beside the lone one, a little nearer the hero
  // The hero distances are now about 3, 2.9 and 1, which makes the first enemy the farthest, with
  // a neighbour 0.1 m away. The push may bend its direction, but the result must still have length
  // 1.
  const engine::Vector3 far = steering->EnemyMove()->GetDirection({0, 0, 0}, -1);
  EXPECT_FALSE(std::isnan(far.x) || std::isnan(far.z)) << "two enemies on one spot give no NaN";
  EXPECT_NEAR(std::hypot(far.x, far.z), 1, 1e-4f);
  auto* nearSteering = dynamic_cast<EnemyMovement*>(near->Movement());
  // Called for its side effect: it works out the near enemy's own separation, which the last check
  // compares with that of the farthest.
  nearSteering->EnemyMove()->GetDirection({0, 0, 0}, -1);
  EXPECT_GT(steering->EnemyMove()->Separation().Magnitude(), 0.5f) << "the farthest gets the full push";
  EXPECT_LT(nearSteering->EnemyMove()->Separation().Magnitude(), steering->EnemyMove()->Separation().Magnitude());
}

TEST_F(WaitTacticsTest, OutsideTheBordersAnEnemyIsOutOfStageUntilItComesBack) {
  EnemyController* e = Still(-3);
  e->transform().setPosition({7, 0, 0});
  // No frame is stepped in this test, so InBattleground itself has to switch the layer as well as
  // answer. x = 7 lies beyond the border at 5, and x = 4 is inside again.
  EXPECT_FALSE(e->InBattleground());
  EXPECT_EQ(e->gameObject().layer(), UnitUtils::OutOfStageLayer());
  e->transform().setPosition({4, 0, 0});
  EXPECT_TRUE(e->InBattleground());
  EXPECT_EQ(e->gameObject().layer(), UnitUtils::EnemyLayer());
}

// Every physics step the enemy's variables reach its tree, and the step alone (no direct
// call) moves an enemy that left the borders to the out-of-stage layer and back.
TEST_F(WaitTacticsTest, EachStepFeedsTheTreeAndJudgesTheBattleGround) {
  EnemyController* e = Still(-3);
  // Still left the AI off and the tree paused; switching the AI on starts the tree again, so the
  // step can feed it.
  e->EnableAI(true);
  engine::BehaviourTree* tree = e->BehaviourProvider()->Tree();
  ASSERT_TRUE(tree);
  // Returns a copy of the current value, so it must be called again after each step. The name has
  // to exist in the tree, since the entry is dereferenced unchecked, and std::get throws if the
  // stored type is another one.
  const auto var = [tree](const char* name) { return tree->Variables().Find(name)->value; };
  e->NextAttackTime(42);
  e->State()->State(UNITSTATE::HIT);
  w.Steps(1);
  EXPECT_EQ(std::get<float>(var("AttackTime")), 42.0f);
  EXPECT_EQ(std::get<int>(var("State")), static_cast<int>(UNITSTATE::HIT));
  EXPECT_FALSE(std::get<bool>(var("TargetDead")));
  e->State()->State(UNITSTATE::IDLE);
  e->transform().setPosition({7, 0, 0});
  w.Steps(1);
  EXPECT_EQ(e->gameObject().layer(), UnitUtils::OutOfStageLayer());
  e->transform().setPosition({4, 0, 0});
  w.Steps(1);
  EXPECT_EQ(e->gameObject().layer(), UnitUtils::EnemyLayer());
}

TEST_F(EnemyFightTest, AHitEnemyTellsItsTreeAndADemotedOneTakesItsTurn) {
  EnemyController* hit = Enemy(-1.2f);
  EnemyController* engaged = Enemy(2);
  w.Steps(1);
  // Both AIs are off, so a change of tactic below comes from the hit and not from the enemies' own
  // decisions.
  hit->EnableAI(false);
  engaged->EnableAI(false);
  engaged->SetEnemyTactic(ENEMYTACTIC::ENGAGE);
  hit->SetEnemyTactic(ENEMYTACTIC::WAITFORENGAGE);
  // A tree that notes each notice it receives.
  engine::BtLibrary& library = engine::BtLibrary::Of(w.engine());
  // Each part is a sequence that sets a flag of the same name when its event arrives, and ends in
  // a comma; the Wait child appended later closes the list and gives the selector something to run
  // when no event came.
  std::string children;
  for (const char* name : {"TakeHit", "Defend", "Evade"})
    children += std::string(R"({"task":"Sequence","children":[{"task":"HasReceivedEvent","eventName":")") + name +
                R"("},{"task":"SetSharedBool","variable":{"var":")" + name + R"("},"value":true}]},)";
  auto listener = library.Build(*engine::ParseJson(R"({"variables":[{"name":"TakeHit","type":"bool"},
      {"name":"Defend","type":"bool"},{"name":"Evade","type":"bool"}],"root":{"task":"Selector","children":[)" +
                                                   children + R"({"task":"Wait","duration":0}]}})"),
                                "listener.json");
  ASSERT_TRUE(listener);
  auto* runner = hit->gameObject().GetComponent<engine::BehaviourTreeRunner>();
  // The runner takes ownership and `listener` is empty afterwards, which is why the flags are read
  // through the runner's tree.
  runner->SetTree(std::move(listener));
  const auto noted = [&](const char* name) { return std::get<bool>(runner->Tree()->Variables().Find(name)->value); };

  CombatManager* hub = CombatTestWorld::Hub(hit);
  hub->HandleHit();  // the damage chain's step for a hit that lands
  // The swap of tactics is checked before any step, since the hit makes it at once. The notice to
  // the tree needs the next step, in which the runner ticks and sets the flag.
  EXPECT_EQ(hit->Tactic(), ENEMYTACTIC::ENGAGE);
  EXPECT_EQ(engaged->Tactic(), ENEMYTACTIC::WAITFORENGAGE);
  w.Steps(1);
  EXPECT_TRUE(noted("TakeHit"));
  const DamageObjectPtr punch = CombatTestWorld::From(hero, CombatTestWorld::StandardHit());
  for (auto [type, name] : {std::pair{ReactionType::Defence, "Defend"}, std::pair{ReactionType::Evade, "Evade"}}) {
    // The tree never clears a flag, so it must still be false here; otherwise an earlier notice
    // could pass for this one. The 40 steps at the end of the loop (0.8 s) give one reaction time
    // to run before the next starts.
    EXPECT_FALSE(noted(name));
    hub->StartReaction(type, punch);
    w.Steps(1);
    EXPECT_TRUE(noted(name)) << name;
    w.Steps(40);
  }
}

TEST_F(EnemyFightTest, AStagesAttackPacingOutlivesTheTreesFirstValues) {
  // Applied before the enemy exists, because making it brings in a tree with first values for the
  // same globals. The arguments are the attack cooldown, the series cooldown, the series count and
  // the attacker cap; the fixture's TearDown puts the cap back to 3.
  EnemyTasks::ApplyStageAttackSettings(w.engine(), 2.5f, 4, 5, 2);
  EnemyController* e = Enemy(-3);  // its tree names 0.3, 1.5 and 3 as first values
  w.Steps(1);
  // The pacing is kept in the library's globals, shared by the trees of this engine, and not in
  // the enemy's own variables. The count is stored as an int and the cooldowns as floats, and
  // std::get throws on a mismatch.
  engine::Blackboard& globals = engine::BtLibrary::Of(w.engine()).Globals();
  EXPECT_EQ(std::get<float>(globals.Find("attackCooldown")->value), 2.5f);
  EXPECT_EQ(std::get<float>(globals.Find("seriesCooldown")->value), 4.0f);
  EXPECT_EQ(std::get<int>(globals.Find("countSeriesForCooldown")->value), 5);
  EXPECT_EQ(EnemyManager::MaxAttackers, 2);
  (void)e;
}
