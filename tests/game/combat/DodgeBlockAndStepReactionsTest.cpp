// The dodge and the block (through the real handler chain and directly), and the small
// steps of a hit's reaction sequence: wait, gravity switch, weapon drop.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/combat/IUnitReactionManager.h"
#include "game/combat/reactions/DefenceReaction.h"
#include "game/combat/reactions/DropWeaponReactionData.h"
#include "game/combat/reactions/EvadeReaction.h"
#include "game/combat/reactions/SetGravityReactionData.h"
#include "game/combat/reactions/WaitForSecondsReactionData.h"
#include "game/combat/weapons/WeaponsManager.h"
#include "game/levels/TriggerWall.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/IWeaponsManager.h"
#include "game/units/StaticStatsUtility.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/combat/CombatTestWorld.h"

namespace {

using combat_test::CombatTestWorld;
using game::ReactionType;
using game::SkillStatus;
using game::UNITSTATE;

// The hero at x 0 facing the dummy at x -1.2 (facing back); both with their real chains.
class DodgeBlockAndStepReactionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Stage();
    hero = w.Hero();
    dummy = w.Enemy();
    CombatTestWorld::Arm(hero);
    CombatTestWorld::Arm(dummy);
    w.Steps(1);
    // With both chances at 0 the dummy dodges or blocks only when a test raises a chance or starts
    // the reaction itself.
    dummy->StatsManager()->ChangeableStats.AddStat(game::Stat(game::StatsUtility::EVASION_CHANCE, 0));
    dummy->StatsManager()->ChangeableStats.AddStat(game::Stat(game::StatsUtility::DEFENCE_CHANCE, 0));
    // In effect this is the share of the damage that still gets through a block, not the share
    // taken off: a hit of 100 costs 20 health.
    dummy->StatsManager()->StaticStats.AddStat(game::Stat(game::StaticStatsUtility::DEFENCE_DAMAGE_DECREASE, 0.2f));
  }
  game::IUnitReactionManager* Manager(game::AbstractUnit* unit) {
    return CombatTestWorld::Hub(unit)->ReactionManager();
  }
  game::IUnitReaction* Reaction(game::AbstractUnit* unit, ReactionType type) { return Manager(unit)->GetReaction(type); }
  // Advances the world until the reaction leaves Running and returns the time in whole frames. A
  // reaction that is not running gives 0, and one that hangs gives about the limit instead of
  // blocking the test.
  float RunTime(game::IUnitReaction* reaction, float limit = 5) {
    int frames = 0;
    while (reaction->Status() == SkillStatus::Running && frames * 0.02f < limit) {
      w.Steps(1);
      ++frames;
    }
    return frames * 0.02f;
  }
  UNITSTATE StateOf(game::AbstractUnit* unit) { return unit->State()->State(); }

  CombatTestWorld w;
  game::PlayerController* hero = nullptr;
  game::DummyEnemy* dummy = nullptr;
};

// The cases share one dummy, so each resets health and both chances and then lets its reaction run
// out before the next begins.
TEST_F(DodgeBlockAndStepReactionsTest, AnEvadedHitPlaysTheDodgeAndABlockedOneCostsAFraction) {
  struct Case {
    const char* name;
    float evasion, defence;
    // A successful evade ends the decision, so that case needs a single roll. The others supply
    // two: in "blocked", 90 fails the evade and 10 passes the block chance of 50.
    std::deque<int> rolls;
    float damage;
    ReactionType plays;
    UNITSTATE during;
    float health;
  };
  // The dummy starts at 60; evade rolls first, then the block roll.
  const Case cases[] = {
      {"evaded", 50, 0, {10}, 10, ReactionType::Evade, UNITSTATE::EVADE, 60},
      {"blocked", 0, 50, {90, 10}, 100, ReactionType::Defence, UNITSTATE::DEFEND, 40},  // trunc(100 x 0.2)
      {"blocked, a fraction that truncates", 0, 50, {90, 10}, 14, ReactionType::Defence, UNITSTATE::DEFEND, 58},
      {"neither", 50, 50, {90, 90}, 10, ReactionType::Hit, UNITSTATE::HIT, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dummy->Health()->SetCurrentHp(60);
    dummy->StatsManager()->ChangeableStats.AddStat(game::Stat(game::StatsUtility::EVASION_CHANCE, c.evasion));
    dummy->StatsManager()->ChangeableStats.AddStat(game::Stat(game::StatsUtility::DEFENCE_CHANCE, c.defence));
    game::DamageObject hit = CombatTestWorld::StandardHit();
    hit.data.damage = c.damage;
    game::CombatRolls::Script(c.rolls);
    // No frame is stepped between this call and the checks, so the reaction, its state and the
    // loss of health must all be in place when TakeHit returns.
    dummy->TakeHit(CombatTestWorld::From(hero, hit));
    EXPECT_EQ(Manager(dummy)->ActiveReactionTypes(), std::vector<ReactionType>{c.plays});
    EXPECT_EQ(StateOf(dummy), c.during);
    // For the block of 14 the cost is trunc(14 x 0.2) = trunc(2.8) = 2, which leaves 58 of 60.
    EXPECT_EQ(dummy->Health()->CurrentHp(), c.health);
    // The block alone makes the body kinematic, and it must be released when the block ends, as
    // checked after the run below.
    EXPECT_EQ(dummy->Rb()->isKinematic, c.plays == ReactionType::Defence);
    RunTime(Reaction(dummy, c.plays));
    EXPECT_EQ(StateOf(dummy), UNITSTATE::IDLE);
    EXPECT_FALSE(dummy->Rb()->isKinematic);
    // A bool parameter despite its name, so it stays set until something clears it; left on, it
    // would outlast the block.
    EXPECT_FALSE(dummy->UnitAnimator()->Anim()->GetBool(game::AbstractUnitAnimator::defendTrigger));
  }
}

// A dodge takes its length from the attacker's trigger when the hit names one, and falls back to
// its own clip otherwise. A block ignores the attack and uses its configured time.
TEST_F(DodgeBlockAndStepReactionsTest, TheDodgeLastsTheAttackersMoveAndTheBlockItsOwnTime) {
  struct Case {
    const char* name;
    game::AnimatorTriggerInfo attackTrigger;
    ReactionType type;
    float expected;
  };
  const Case cases[] = {
      {"dodge without a trigger: its own clip", {}, ReactionType::Evade, 0.4f},
      {"dodge of the enemy's long attack", {"Attack", 2}, ReactionType::Evade, 0.8f},
      {"block: defenceDuration", {}, ReactionType::Defence, 0.16f},  // 0.15 s in whole frames
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::DamageObject hit = CombatTestWorld::StandardHit();
    hit.attackTrigger = c.attackTrigger;
    // Starts the reaction directly, past the handler chain, so chances and rolls play no part in
    // the measured time.
    Manager(dummy)->TryStart(c.type, CombatTestWorld::From(hero, hit));
    // The tolerance is one frame of 0.02 s and a little for rounding. A block of 0.15 s takes 7.5
    // frames, so it ends on the eighth, at 0.16 s.
    EXPECT_NEAR(RunTime(Reaction(dummy, c.type)), c.expected, 0.021f);
    EXPECT_EQ(Reaction(dummy, c.type)->Status(), SkillStatus::Success);
  }
}

TEST_F(DodgeBlockAndStepReactionsTest, TheDodgeKeepsItsDistanceUntilInterrupted) {
  dummy->transform().setPosition({-3, 0, 0});
  Manager(dummy)->TryStart(ReactionType::Evade, CombatTestWorld::From(hero, CombatTestWorld::StandardHit()));
  // The lookup returns the general interface, which lacks IsKeepingDistance; the cast relies on
  // the manager holding an EvadeReaction under this type.
  auto* evade = static_cast<game::EvadeReaction*>(Reaction(dummy, ReactionType::Evade));
  EXPECT_TRUE(evade->IsKeepingDistance());
  w.Steps(5);
  // Interrupting must clear the distance keeping and return the state to IDLE in the same call, as
  // no frame runs before the checks.
  evade->Interrupt();
  EXPECT_FALSE(evade->IsKeepingDistance());
  EXPECT_EQ(StateOf(dummy), UNITSTATE::IDLE);
}

// The dummy dodges the hero's long attack with a stage's block wall right behind it (inner face
// at x -1.5, the dummy leaning on it) and the hero pressing in on it, so the spot in front of
// the hero it keeps to lies beyond the wall's middle. Its state holds it along x, so no push
// stops it at the wall: the move must, or once free it is pushed out on the wall's far side.
TEST_F(DodgeBlockAndStepReactionsTest, TheDodgeEndsOnTheHerosSideOfAStageWallBehindTheDodger) {
  // Centred on x -2 and 1 thick, the wall reaches from -2.5 to -1.5, which gives the inner face
  // the numbers below are built on.
  ASSERT_NE(game::LevelWallsGenerator::CreateWall("StageWall", false, {-2, 0, 0}, {1, 10, 20}), nullptr);
  const float radius = dummy->CapsuleScaledRadius();
  // The dummy's centre is one radius from the face and the hero's is two radii less 0.2, so the
  // centres are closer than one radius and the two capsules overlap from the start.
  const engine::Vector3 heroAt(-1.5f + 2 * radius - 0.2f, 0, 0);
  dummy->transform().setPosition({-1.5f + radius, 0, 0});
  hero->transform().setPosition(heroAt);
  w.Steps(2);
  game::DamageObject hit = CombatTestWorld::StandardHit();
  hit.attackTrigger = {"Attack", 2};
  Manager(dummy)->TryStart(ReactionType::Evade, CombatTestWorld::From(hero, hit));
  game::IUnitReaction* evade = Reaction(dummy, ReactionType::Evade);
  ASSERT_EQ(evade->Status(), SkillStatus::Running);
  float lowest = dummy->transform().position().x;
  // The limit of 60 frames is 1.2 s, well past the 0.8 s of the long attack. The hero is put back
  // before each step so that being pushed apart does not relieve the pressure on the dummy.
  for (int f = 0; f < 60 && evade->Status() == SkillStatus::Running; ++f) {
    hero->transform().setPosition(heroAt);
    w.Steps(1);
    // The lowest x is tracked frame by frame because the final position alone would hide a dip
    // into the wall that was corrected later.
    lowest = std::min(lowest, dummy->transform().position().x);
  }
  EXPECT_EQ(evade->Status(), SkillStatus::Success);
  // With the hero out of the way only the wall can still move the dummy; ten frames give it time
  // to come to rest one radius from the face.
  hero->transform().setPosition({2, 0, 0});
  w.Steps(10);
  EXPECT_NEAR(dummy->transform().position().x, -1.5f + radius, 0.05f) << "at the wall's face";
  EXPECT_GT(lowest, -1.5f) << "never sunk into the wall by its whole radius";
}

TEST_F(DodgeBlockAndStepReactionsTest, ASequenceSwitchesGravityOffForASecondAfterHalfASecond) {
  auto wait = [](float seconds) {
    auto r = std::make_shared<game::WaitForSecondsReactionData>();
    r->Duration = seconds;
    return r;
  };
  auto gravity = [](bool on) {
    auto r = std::make_shared<game::SetGravityReactionData>();
    r->gravity = on;
    return r;
  };
  // Each record starts when the one before it finishes, so gravity goes off at 0.5 s and comes
  // back at 1.5 s.
  Manager(dummy)->TryStart(std::vector<game::UnitReactionDataPtr>{wait(0.5f), gravity(false), wait(1), gravity(true)});
  struct Sample {
    int frames;  // after the previous sample
    bool gravity;
  };
  // The samples lie on both sides of each switch, at least 0.1 s away, so a frame more or less in
  // the waits does not matter.
  const Sample samples[] = {{20, true}, {10, false}, {40, false}, {15, true}};  // 0.4, 0.6, 1.4, 1.7 s
  int at = 0;
  for (const Sample& s : samples) {
    w.Steps(s.frames);
    at += s.frames;
    EXPECT_EQ(dummy->Movement()->Gravity(), s.gravity) << at * 0.02f << " s";
  }
  EXPECT_TRUE(Manager(dummy)->ActiveReactionTypes().empty());

  // Started by type alone, the steps keep no record and do nothing.
  for (ReactionType type : {ReactionType::Wait, ReactionType::SetGravity, ReactionType::DropWeapon}) {
    // The status left by the earlier sequence is the reference: a start that did anything would
    // change it.
    const SkillStatus before = Reaction(dummy, type)->Status();
    Manager(dummy)->TryStart(type, nullptr);
    EXPECT_EQ(Reaction(dummy, type)->Status(), before) << game::ReactionTypeName(type);
  }
  // Guards against the record-less SetGravity start acting on some default and leaving the unit
  // without gravity.
  EXPECT_TRUE(dummy->Movement()->Gravity());
}

// Holds `count` weapons; each drop lets go of one.
class CountedWeapons : public engine::Component, public game::IWeaponsManager {
 public:
  int count = 0;
  std::vector<bool> destroyed;
  bool IsEquipped() const override { return count > 0; }
  // Takes off one weapon per call without looking at count, so the caller has to stop when
  // IsEquipped turns false.
  void DropCurrentWeapon(bool destroy, const engine::Vector3&) override {
    --count;
    destroyed.push_back(destroy);
  }
};

TEST_F(DodgeBlockAndStepReactionsTest, AWeaponDropLetsGoOfWhatTheUnitMayDrop) {
  // (in place of the unit's own weapons manager)
  w.engine().Destroy(dummy->gameObject().GetComponent<game::WeaponsManager>());
  auto* weapons = dummy->gameObject().AddComponent<CountedWeapons>();
  struct Case {
    const char* name;
    bool canDrop, dropAll;
    UNITSTATE completeState;
    int left;
    UNITSTATE after;
  };
  const Case cases[] = {
      {"may not drop, all", false, true, UNITSTATE::IDLE, 3, UNITSTATE::IDLE},
      {"the current one", true, false, UNITSTATE::IDLE, 2, UNITSTATE::IDLE},
      {"all of them, left in HIT", true, true, UNITSTATE::HIT, 0, UNITSTATE::HIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Count and state are restored for each case; the count would otherwise run down from case to
    // case.
    weapons->count = 3;
    dummy->StatsManager()->unitStats.CanDropWeapon = c.canDrop;
    dummy->State()->State(UNITSTATE::IDLE);
    auto record = std::make_shared<game::DropWeaponReactionData>();
    record->DropAll = c.dropAll;
    record->DestroyWeapon = true;
    record->CompleteState = c.completeState;
    // A drop takes no time: the status is Success before any frame runs. It is Success even when
    // the unit may not drop, so success does not mean that a weapon was let go.
    Manager(dummy)->TryStart(std::vector<game::UnitReactionDataPtr>{record});
    EXPECT_EQ(Reaction(dummy, ReactionType::DropWeapon)->Status(), SkillStatus::Success);
    EXPECT_EQ(weapons->count, c.left);
    EXPECT_EQ(StateOf(dummy), c.after);
  }
  // The total over all cases: none, then one, then three drops, each carrying the record's
  // DestroyWeapon flag.
  EXPECT_EQ(weapons->destroyed, (std::vector<bool>{true, true, true, true}));
}

}  // namespace
