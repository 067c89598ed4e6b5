// The reactions that take a unit off its feet and bring it back, on the dummy enemy of the
// combat test world (floor at y = 0, one physics step per 0.02 s frame). The dummy's preset:
// "KnockDown_End" 0.5 s, "StandUp" 0.6 s, "Hit" 0.5 s; its stats: "knockDuration" 0.5,
// "groundHitDuration" 0.5, "knockStandupDuration" 0.8, "knockdownUpForce" 5,
// "knockdownForwardForce" 4.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/ReactionDataBuilder.h"
#include "game/combat/UnitDamageHandler.h"
#include "game/combat/reactions/FallDownReactionData.h"
#include "game/combat/reactions/GroundHitReactionData.h"
#include "game/combat/reactions/HitAndStandUpReaction.h"
#include "game/combat/reactions/HitAndStandUpReactionData.h"
#include "game/combat/reactions/HitKnockDownReaction.h"
#include "game/combat/reactions/HitKnockDownReactionData.h"
#include "game/combat/reactions/KnockdownReaction.h"
#include "game/combat/reactions/KnockdownReactionData.h"
#include "game/combat/reactions/StandUpReaction.h"
#include "game/combat/reactions/StandUpReactionData.h"
#include "game/units/StaticStatsUtility.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/combat/CombatTestWorld.h"

using namespace game;
using combat_test::CombatTestWorld;

namespace {

// The last link of a chain that only records what reaches it.
class RecordingHandler : public IDamageHandler {
 public:
  explicit RecordingHandler(std::vector<DamageObjectPtr>* received) : _received(received) {}
  // Only stores the pointer, with no damage and no reaction, so a test can tell what a fall sends
  // from what a real chain would do with it.
  void HandleDamage(const DamageObjectPtr& receivedDamage, DamageHandledArguments*) override {
    _received->push_back(receivedDamage);
  }
  // The given handler is dropped, so nothing can be linked behind this one and it is always the
  // end of its chain.
  IDamageHandler* SetNextHandler(std::shared_ptr<IDamageHandler>) override { return this; }
  IDamageHandler* Last() override { return this; }
  IDamageHandler* Next() const override { return nullptr; }
  const std::string& Name() const override { return _name; }

 private:
  std::vector<DamageObjectPtr>* _received;
  std::string _name = "RecordingHandler";
};

class KnockdownReactionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Stage();
    hero = w.Hero();
    dummy = w.Enemy();
    w.Steps(1);
    hub = CombatTestWorld::Hub(dummy);
    stats = dummy->StatsManager();
    // The number of stat decorators before any reaction. Comparing with it later shows whether a
    // temporary change such as invulnerability was taken off again or left behind.
    baseDecorators = stats->ChangeableStats.allStatsDecorators.size();
  }

  IUnitReaction* R(ReactionType type) { return hub->ReactionManager()->GetReaction(type); }
  SkillStatus StatusOf(ReactionType type) { return R(type)->Status(); }
  UNITSTATE State() { return dummy->State()->State(); }
  engine::Rigidbody& Rb() { return *dummy->Rb(); }
  int Layer() { return dummy->gameObject().layer(); }
  float Invulnerable() { return stats->ChangeableStats.GetStat(StatsUtility::INVULNERABLE); }
  float Now() { return engine::Time::time(); }
  // Writes the last hit directly, past the damage chain, so the dummy loses no health and starts
  // no reaction by it. Reactions that look up their attacker through LastHit need this first.
  void GiveLastHit() { hub->LastHit.dmg = CombatTestWorld::From(hero, CombatTestWorld::StandardHit()); }
  bool NothingRunning() { return hub->ReactionManager()->ActiveReactionTypes().empty(); }

  // Frames until `done` holds (checked after each frame); the game time then, or -1 after
  // `maxSeconds`.
  float RunUntil(const std::function<bool()>& done, float maxSeconds = 10) {
    // The limit is in game time, and the condition is tested only after a step, so one that
    // already holds still costs a frame. SetUp has advanced the clock, so a real result is above 0
    // and callers can tell it from -1.
    const float end = Now() + maxSeconds;
    while (Now() < end) {
      w.Steps(1);
      if (done()) return Now();
    }
    return -1;
  }

  // The recording handler inside the world keeps a raw pointer to this list, so the list is
  // declared before w and destroyed after it.
  std::vector<DamageObjectPtr> received;  // outlives the world's teardown
  CombatTestWorld w;
  PlayerController* hero = nullptr;
  DummyEnemy* dummy = nullptr;
  CombatManager* hub = nullptr;
  UnitStatsManager* stats = nullptr;
  std::size_t baseDecorators = 0;
};

// Follows the whole chain by state and time: the throw, the hand-over to FallDown, landing, lying,
// standing up and idle. FallDown stays the running reaction from the hand-over until the unit is
// idle again.
TEST_F(KnockdownReactionsTest, KnockdownThrowsAwayFallsLandsAndStandsUp) {
  GiveLastHit();
  // Starts the dummy facing the wrong way, so that the turn toward the attacker is visible as a
  // change.
  dummy->Movement()->SetDirection(DIRECTION::Right);  // turned away from the hero
  hub->StartReaction(ReactionType::Knockdown, hub->LastHit.dmg);
  ASSERT_EQ(StatusOf(ReactionType::Knockdown), SkillStatus::Running);
  EXPECT_EQ(State(), UNITSTATE::KNOCKDOWN);
  EXPECT_EQ(Layer(), UnitUtils::SkillLayer());
  // The hero faces Right, so the dummy turns Left (toward it) and flies the other way.
  EXPECT_EQ(dummy->Movement()->Direction(), DIRECTION::Left);

  float lowestVx = 0;
  float peak = 0;
  bool fellWhileThrown = false;
  // The condition also serves as a sampler: it runs once per frame and collects the extreme speed
  // and height while the throw lasts.
  const float thrownEnd = RunUntil([&] {
    lowestVx = std::min(lowestVx, Rb().velocity.x);
    peak = std::max(peak, dummy->transform().position().y);
    if (StatusOf(ReactionType::Knockdown) == SkillStatus::Running && Rb().velocity.y < -0.5f) fellWhileThrown = true;
    return StatusOf(ReactionType::Knockdown) != SkillStatus::Running;
  });
  ASSERT_GT(thrownEnd, 0);
  EXPECT_EQ(StatusOf(ReactionType::Knockdown), SkillStatus::Success);
  // The peak sideways speed is the "knockdownForwardForce" of 4 taken as a velocity, negative
  // because the dummy flies away from the hero.
  EXPECT_FLOAT_EQ(lowestVx, -4);
  EXPECT_FALSE(fellWhileThrown);  // it completes as soon as it starts to come down
  EXPECT_GT(peak, 1.0f);
  EXPECT_LT(dummy->transform().position().x, -1.2f);
  // FallDown is already running in the frame in which Knockdown succeeds, and the state stays
  // KNOCKDOWN, so there is no idle gap between the two.
  EXPECT_EQ(StatusOf(ReactionType::FallDown), SkillStatus::Running);
  EXPECT_EQ(State(), UNITSTATE::KNOCKDOWN);

  const float landed = RunUntil([&] { return State() == UNITSTATE::GROUNDHIT; });
  ASSERT_GT(landed, 0);
  // While the unit lies on the ground its body is kinematic; the checks at the end make sure this
  // is undone.
  EXPECT_TRUE(Rb().isKinematic);
  EXPECT_NEAR(dummy->transform().position().y, 0, 0.06f);

  const float standUp = RunUntil([&] { return State() == UNITSTATE::STANDUP; });
  EXPECT_NEAR(standUp - landed, 0.5f + 0.5f, 0.05f);  // "KnockDown_End" + "knockDuration"
  // The layer comes back when the unit starts to rise, not when it has finished.
  EXPECT_EQ(Layer(), UnitUtils::EnemyLayer());
  const float idle = RunUntil([&] { return State() == UNITSTATE::IDLE; });
  EXPECT_NEAR(idle - standUp, 0.8f, 0.05f);  // "knockStandupDuration"
  EXPECT_EQ(StatusOf(ReactionType::FallDown), SkillStatus::Success);
  EXPECT_TRUE(NothingRunning());
  EXPECT_FALSE(Rb().isKinematic);
  EXPECT_FALSE(dummy->Capsule()->isTrigger);
  EXPECT_EQ(Layer(), UnitUtils::EnemyLayer());
  // An ordinary knockdown logs nothing. The time-outs do log a warning, so this also shows that
  // the phases ended by themselves.
  EXPECT_EQ(w.log().Count(engine::LogType::Error), 0);
  EXPECT_EQ(w.log().Count(engine::LogType::Warning), 0);
}

// Death has to cancel whatever the reaction still has pending; a stand-up left waiting would bring
// the dead unit back to its feet seconds later.
TEST_F(KnockdownReactionsTest, AUnitKilledMidReactionDiesCleanly) {
  // Killed in the air during a knockdown, and killed lying on the ground: it stays dead,
  // nothing stands it up, nothing keeps running, and the body is not left kinematic.
  for (const bool onTheGround : {false, true}) {
    SCOPED_TRACE(onTheGround ? "on the ground" : "in the air");
    GiveLastHit();
    hub->StartReaction(ReactionType::Knockdown, hub->LastHit.dmg);
    if (onTheGround) ASSERT_GT(RunUntil([&] { return State() == UNITSTATE::GROUNDHIT; }), 0);
    else w.Steps(10);
    dummy->Death();
    w.Steps(250);  // 5 s: past every stand-up and time-out
    EXPECT_EQ(State(), UNITSTATE::DEATH);
    EXPECT_TRUE(NothingRunning());
    EXPECT_FALSE(Rb().isKinematic);
    // Both cases use the same dummy, so it is revived and given 4 s to settle before the next
    // knockdown.
    dummy->Revive();
    w.Steps(200);
  }
  EXPECT_EQ(w.log().Count(engine::LogType::Error), 0);
}

// Without a hit there is no attacker to fly away from. The reaction fails within the call, with
// state and layer already restored, and it does not hand over to FallDown.
TEST_F(KnockdownReactionsTest, KnockdownWithoutLastHitInterruptsItself) {
  hub->StartReaction(ReactionType::Knockdown, nullptr);
  EXPECT_EQ(StatusOf(ReactionType::Knockdown), SkillStatus::Failed);
  EXPECT_EQ(State(), UNITSTATE::IDLE);
  EXPECT_EQ(Layer(), UnitUtils::EnemyLayer());
  w.Steps(5);
  EXPECT_TRUE(NothingRunning());
  EXPECT_EQ(StatusOf(ReactionType::FallDown), SkillStatus::Inactive);
}

TEST_F(KnockdownReactionsTest, KnockdownOfAUnitAlreadyInTheAirGetsNoLaunch) {
  GiveLastHit();
  // Two units above the floor and at rest, so any speed upward or sideways seen later would have
  // to come from a launch.
  dummy->transform().setPosition({-1.2f, 2, 0});
  Rb().velocity = engine::Vector3::zero();
  const float start = Now();
  hub->StartReaction(ReactionType::Knockdown, hub->LastHit.dmg);
  float fastestUp = 0;
  float fastestSide = 0;
  // The maxima start at 0 and can only grow, so their staying at exactly 0 means that no frame
  // showed a launch. Falling gives a negative vertical speed and does not count.
  const float done = RunUntil([&] {
    fastestUp = std::max(fastestUp, Rb().velocity.y);
    fastestSide = std::max(fastestSide, std::abs(Rb().velocity.x));
    return StatusOf(ReactionType::Knockdown) != SkillStatus::Running;
  }, 1);
  ASSERT_GT(done, 0);
  EXPECT_LE(done - start, 0.1f);  // the first physics step that finds it falling
  EXPECT_EQ(StatusOf(ReactionType::Knockdown), SkillStatus::Success);
  EXPECT_EQ(fastestUp, 0);
  EXPECT_EQ(fastestSide, 0);
  EXPECT_EQ(StatusOf(ReactionType::FallDown), SkillStatus::Running);
}

// A throw normally completes when the unit starts to come down. One that stays on the floor never
// does, so a time limit ends it as a success with a single warning, and the fall takes over as
// usual.
TEST_F(KnockdownReactionsTest, KnockdownThatCannotLeaveTheFloorMovesOnAfterTheTimeOut) {
  GiveLastHit();
  // Both forces go to 0, so the launch leaves the unit standing where it is.
  stats->StaticStats.UpdateStat(StaticStatsUtility::KNOCK_DOWN_UP_FORCE, 0);
  stats->StaticStats.UpdateStat(StaticStatsUtility::KNOCK_DOWN_FORWARD_FORCE, 0);
  const float start = Now();
  hub->StartReaction(ReactionType::Knockdown, hub->LastHit.dmg);
  // The default limit of 10 s leaves room past the expected 3 s, so a late time-out shows up as a
  // wrong time and not as -1.
  const float done = RunUntil([&] { return StatusOf(ReactionType::Knockdown) != SkillStatus::Running; });
  ASSERT_GT(done, 0);
  EXPECT_NEAR(done - start, 3.0f, 0.05f);  // the settings' knockdownWaitLimit
  EXPECT_EQ(StatusOf(ReactionType::Knockdown), SkillStatus::Success);
  EXPECT_EQ(w.log().Count(engine::LogType::Warning, "Knockdown of Dummy"), 1);
  // The fall finds the floor at once and the unit gets up as usual.
  EXPECT_GT(RunUntil([&] { return State() == UNITSTATE::IDLE; }), 0);
  EXPECT_TRUE(NothingRunning());
}

TEST_F(KnockdownReactionsTest, FallThatNeverFindsTheFloorLandsAfterTheTimeOut) {
  GiveLastHit();
  // An empty mask matches no layer, so the floor check cannot succeed although the dummy stands on
  // the floor.
  dummy->Movement()->FloorLayer = engine::LayerMask();  // nothing counts as floor
  const float start = Now();
  // Begun directly on the reaction with an empty record, so no knockdown comes first and the
  // measured time is the fall's alone.
  R(ReactionType::FallDown)->Begin(std::make_shared<FallDownReactionData>());
  const float landed = RunUntil([&] { return State() == UNITSTATE::GROUNDHIT; });
  ASSERT_GT(landed, 0);
  EXPECT_NEAR(landed - start, 3.0f, 0.05f);
  EXPECT_EQ(w.log().Count(engine::LogType::Warning, "Fall of Dummy"), 1);
  EXPECT_GT(RunUntil([&] { return State() == UNITSTATE::IDLE; }), 0);
  EXPECT_EQ(StatusOf(ReactionType::FallDown), SkillStatus::Success);
}

// A fall that carries damage ends on landing and leaves what follows to the damage it sends. Here
// a recorder takes that damage, so nothing stands the unit up.
TEST_F(KnockdownReactionsTest, FallWithDamageRunsItAsAGroundAttackAndDoesNotStandUp) {
  GiveLastHit();
  // Replaces the dummy's real chain, so the landing hit ends in received and does not start a
  // reaction of its own.
  hub->SetDamageHandler(std::make_unique<UnitDamageHandler>(dummy, std::make_shared<RecordingHandler>(&received)));
  auto content = std::make_shared<DamageObject>(CombatTestWorld::StandardHit());
  auto record = std::make_shared<FallDownReactionData>();
  record->damageWhenFall = content;
  dummy->transform().setPosition({-1.2f, 1, 0});
  R(ReactionType::FallDown)->Begin(record);

  ASSERT_GT(RunUntil([&] { return !received.empty(); }, 3), 0);
  ASSERT_EQ(received.size(), 1u);
  // The fall sends a copy marked as a ground attack and leaves the record's own object unmarked,
  // so the record can be used again.
  EXPECT_NE(received[0], content);
  EXPECT_TRUE(received[0]->data.isGroundAttack);
  EXPECT_FALSE(content->data.isGroundAttack);
  EXPECT_EQ(StatusOf(ReactionType::FallDown), SkillStatus::Success);
  EXPECT_EQ(Layer(), UnitUtils::EnemyLayer());
  EXPECT_FALSE(Rb().isKinematic);
  // 150 frames are 3 s, far more than the 1 s after which an ordinary fall would have stood up.
  // The damage must not be sent a second time in that span either.
  w.Steps(150);
  EXPECT_EQ(State(), UNITSTATE::GROUNDHIT);  // the ground attack's reaction decides
  EXPECT_EQ(received.size(), 1u);
}

TEST_F(KnockdownReactionsTest, HitAndStandUpAtZeroHealthDiesInsteadOfStandingUp) {
  GiveLastHit();
  // Setting health to 0 does not kill by itself: the unit still plays its hit, and death is
  // decided when the hit ends.
  dummy->Health()->SetCurrentHp(0);
  hub->StartReaction(ReactionType::HitAndStandUp, hub->LastHit.dmg);
  EXPECT_EQ(State(), UNITSTATE::HIT);
  EXPECT_EQ(Layer(), UnitUtils::SkillLayer());
  w.Steps(26);  // the 0.5 s hit clip
  EXPECT_EQ(StatusOf(ReactionType::HitAndStandUp), SkillStatus::Success);
  EXPECT_EQ(State(), UNITSTATE::DEATH);
  EXPECT_TRUE(stats->IsDead());
  // Inactive means that the stand-up was never started, not that it was started and then
  // cancelled.
  EXPECT_EQ(StatusOf(ReactionType::StandUp), SkillStatus::Inactive);
  w.Steps(50);
  EXPECT_EQ(State(), UNITSTATE::DEATH);
}

// Both reactions move the unit to the skill layer while they run. An interrupt has to undo this at
// once, because the normal ending that would do it is no longer reached.
TEST_F(KnockdownReactionsTest, InterruptedHitFallsGiveTheUnitBackItsLayerAndVulnerability) {
  GiveLastHit();
  for (ReactionType type : {ReactionType::HitKnockdown, ReactionType::HitAndStandUp}) {
    SCOPED_TRACE(ReactionTypeName(type));
    hub->StartReaction(type, hub->LastHit.dmg);
    ASSERT_EQ(StatusOf(type), SkillStatus::Running);
    EXPECT_EQ(Layer(), UnitUtils::SkillLayer());
    w.Steps(5);
    R(type)->Interrupt();
    EXPECT_EQ(Layer(), UnitUtils::EnemyLayer());
    EXPECT_EQ(Invulnerable(), 0);
    // Checks the list as well as the value, since a leftover decorator with no visible effect
    // would not show in the stat.
    EXPECT_EQ(stats->ChangeableStats.allStatsDecorators.size(), baseDecorators);
    // Two seconds is longer than either hit lasts, so a routine that survived the interrupt would
    // show up here.
    w.Steps(100);
    EXPECT_TRUE(NothingRunning());
  }
}

TEST_F(KnockdownReactionsTest, RestartedHitKnockdownIsInvulnerableOnceAndEndsInAGroundHit) {
  // No last hit: the ground hit reads defaults and says so.
  hub->StartReaction(ReactionType::HitKnockdown, CombatTestWorld::From(hero, CombatTestWorld::StandardHit()));
  w.Steps(10);
  const float restart = Now();
  // A restart while running has to undo the first run before it begins the second. Otherwise two
  // decorators would be on, and one could stay after the end.
  hub->ReactionManager()->TryStart(ReactionType::HitKnockdown, CombatTestWorld::From(hero, CombatTestWorld::StandardHit()));
  ASSERT_EQ(StatusOf(ReactionType::HitKnockdown), SkillStatus::Running);
  EXPECT_EQ(stats->ChangeableStats.allStatsDecorators.size(), baseDecorators + 1);
  EXPECT_EQ(Invulnerable(), 1);
  EXPECT_EQ(State(), UNITSTATE::HIT);

  const float grounded = RunUntil([&] { return StatusOf(ReactionType::HitKnockdown) != SkillStatus::Running; });
  // Measured from the restart, so the full duration counts again. Counted from the first start,
  // which came ten frames earlier, only about 1.0 s would remain.
  EXPECT_NEAR(grounded - restart, 1.2f, 0.05f);  // hitFallDefaultDuration
  EXPECT_EQ(StatusOf(ReactionType::HitKnockdown), SkillStatus::Success);
  EXPECT_EQ(stats->ChangeableStats.allStatsDecorators.size(), baseDecorators);
  // Invulnerability and layer are given back before the ground hit that follows, so the unit can
  // be hit while it lies there.
  EXPECT_EQ(Invulnerable(), 0);
  EXPECT_EQ(Layer(), UnitUtils::EnemyLayer());
  EXPECT_EQ(StatusOf(ReactionType::GroundHit), SkillStatus::Running);
  EXPECT_EQ(State(), UNITSTATE::KNOCKDOWNGROUNDED);
  EXPECT_TRUE(w.log().Contains(engine::LogType::Error, "GroundHit reaction of Dummy: the unit has no last hit"));

  const float standUp = RunUntil([&] { return State() == UNITSTATE::STANDUP; });
  EXPECT_NEAR(standUp - grounded, 0.5f + 0.5f, 0.05f);  // "KnockDown_End" + "groundHitDuration"
  const float idle = RunUntil([&] { return State() == UNITSTATE::IDLE; });
  EXPECT_NEAR(idle - standUp, 0.8f, 0.05f);
  EXPECT_EQ(StatusOf(ReactionType::GroundHit), SkillStatus::Success);
  EXPECT_TRUE(NothingRunning());
}

TEST_F(KnockdownReactionsTest, HitAndStandUpNeverWritesItsRecord) {
  GiveLastHit();
  // A recovery duration of 0 leaves the length of the stand-up to its clip. The same record is
  // used in both runs: if the first wrote a computed length into it, the second would start from
  // that instead of 0.
  auto content = std::make_shared<HitAndStandUpReactionData>(0);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const float start = Now();
    R(ReactionType::HitAndStandUp)->Begin(content);
    const float done = RunUntil([&] { return StatusOf(ReactionType::HitAndStandUp) != SkillStatus::Running; });
    EXPECT_NEAR(done - start, 0.5f, 0.03f);  // the hit clip each time
    EXPECT_EQ(content->recoveryDuration, 0);
    EXPECT_EQ(State(), UNITSTATE::STANDUP);
    EXPECT_EQ(StatusOf(ReactionType::StandUp), SkillStatus::Running);
    const float idle = RunUntil([&] { return State() == UNITSTATE::IDLE; });
    EXPECT_NEAR(idle - done, 0.6f, 0.03f);  // the "StandUp" clip
  }
}

TEST_F(KnockdownReactionsTest, QueuedSequencesMoveOnOrAreDroppedByTheChainedReaction) {
  GiveLastHit();
  // A stand-up ends by stopping the unit's routines; the next record still runs to its end.
  hub->ReactionManager()->TryStart(
      std::vector<UnitReactionDataPtr>{std::make_shared<StandUpReactionData>(0), std::make_shared<GroundHitReactionData>()});
  EXPECT_EQ(StatusOf(ReactionType::StandUp), SkillStatus::Running);
  // Waiting for the second record to start proves that the queue survives the stand-up stopping
  // the unit's routines.
  ASSERT_GT(RunUntil([&] { return StatusOf(ReactionType::GroundHit) == SkillStatus::Running; }), 0);
  EXPECT_EQ(StatusOf(ReactionType::StandUp), SkillStatus::Success);
  ASSERT_GT(RunUntil([&] { return StatusOf(ReactionType::GroundHit) == SkillStatus::Success; }), 0);
  EXPECT_EQ(State(), UNITSTATE::IDLE);

  // A hit knockdown hands over to its ground hit; the records queued after it are dropped.
  hub->ReactionManager()->TryStart(std::vector<UnitReactionDataPtr>{
      std::make_shared<HitKnockDownReactionData>(0, 0.3f, true), std::make_shared<KnockdownReactionData>(0)});
  ASSERT_GT(RunUntil([&] { return StatusOf(ReactionType::GroundHit) == SkillStatus::Running; }), 0);
  EXPECT_EQ(StatusOf(ReactionType::HitKnockdown), SkillStatus::Success);
  // Waits for the whole ground hit, so a queued knockdown would have had its chance to start;
  // Inactive below shows that it did not.
  ASSERT_GT(RunUntil([&] { return NothingRunning(); }), 0);
  EXPECT_EQ(StatusOf(ReactionType::GroundHit), SkillStatus::Success);
  EXPECT_EQ(StatusOf(ReactionType::Knockdown), SkillStatus::Inactive);
  EXPECT_EQ(State(), UNITSTATE::IDLE);
}

TEST_F(KnockdownReactionsTest, RecordsBuiltFromAHit) {
  UnitReactionSettings settings;
  // Differs from the 1.2 s used by the world's own reactions, so 1.7 in the record can only come
  // from the settings given to this builder.
  settings.hitFallDefaultDuration = 1.7f;
  ReactionDataBuilder builder(settings);
  DamageObjectPtr hit = CombatTestWorld::From(hero, CombatTestWorld::StandardHit());
  // Two different indices, so that a record reading the wrong one is noticed.
  hit->effects.hitAnimationIndex = 1;
  hit->effects.standUpAnimationIndex = 2;

  // The cast gives the concrete type, which is what selects the matching Visit overload.
  auto* hitKnockdown = static_cast<HitKnockDownReaction*>(R(ReactionType::HitKnockdown));
  auto fall = std::dynamic_pointer_cast<HitKnockDownReactionData>(builder.Visit(*hitKnockdown, hit));
  // The dynamic cast gives null for a record of another kind, so this also checks the type before
  // the fields are read.
  ASSERT_TRUE(fall);
  EXPECT_EQ(fall->Reaction(), ReactionType::HitKnockdown);
  EXPECT_EQ(fall->hitIndex, 1);
  EXPECT_FLOAT_EQ(fall->fallDuration, 1.7f);
  EXPECT_TRUE(fall->resetToIdle);

  auto standUp = std::dynamic_pointer_cast<StandUpReactionData>(
      builder.Visit(*static_cast<StandUpReaction*>(R(ReactionType::StandUp)), hit));
  ASSERT_TRUE(standUp);
  EXPECT_EQ(standUp->standUpIndex, 2);

  auto knockdown = std::dynamic_pointer_cast<KnockdownReactionData>(
      builder.Visit(*static_cast<KnockdownReaction*>(R(ReactionType::Knockdown)), nullptr));
  ASSERT_TRUE(knockdown);
  // Built without a hit: this record takes its stand-up time from the unit's stats.
  EXPECT_FLOAT_EQ(knockdown->recoveryDuration, 0.8f);  // "knockStandupDuration"

  auto* hitAndStandUp = static_cast<HitAndStandUpReaction*>(R(ReactionType::HitAndStandUp));
  auto sit = std::dynamic_pointer_cast<HitAndStandUpReactionData>(builder.Visit(*hitAndStandUp, hit));
  ASSERT_TRUE(sit);
  EXPECT_EQ(sit->hitIndex, 1);
  EXPECT_EQ(sit->recoveryDuration, 0);

  // Without a hit there is no record, and the reaction does not start.
  EXPECT_EQ(builder.Visit(*hitAndStandUp, nullptr), nullptr);
  EXPECT_TRUE(w.log().Contains(engine::LogType::Error, "Damage is null"));
  // With no record the reaction stays Inactive. That differs from Knockdown, whose record needs no
  // hit: it does start and then ends as Failed.
  hub->StartReaction(ReactionType::HitAndStandUp, nullptr);
  EXPECT_EQ(StatusOf(ReactionType::HitAndStandUp), SkillStatus::Inactive);
  EXPECT_EQ(State(), UNITSTATE::IDLE);
}

}  // namespace
