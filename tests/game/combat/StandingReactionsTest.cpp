/*
 * Starts reactions on a unit, steps the world frame by frame, and checks the reaction's status,
 * the unit's state and the side effects while it runs and after it ends, completes or is
 * interrupted. Most tests take the reaction from the unit's hub and begin it with a hand-made
 * record, which keeps the reaction apart from the building of records. The last two cover that
 * other half: records built from a hit and the settings, and reactions started by type through the
 * manager. Time is counted in frames of 0.02 s, so durations are compared with about one frame of
 * tolerance.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/combat/ReactionDataBuilder.h"
#include "game/combat/reactions/HitReaction.h"
#include "game/combat/reactions/PoisonHitReaction.h"
#include "game/combat/reactions/StunnedReaction.h"
#include "game/combat/reactions/YankReaction.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "tests/game/combat/CombatTestWorld.h"

namespace {

using combat_test::CombatTestWorld;
using game::ReactionType;
using game::SkillStatus;
using game::SkillType;
using game::UNITSTATE;

// A constant play area: the setters do nothing, so the level can't move the limits during a test.
// The x positions used here, from -3 to 0, lie well inside 20 to -20.
class FixedBorders : public game::IGameBordersService {
 public:
  engine::Vector2 HorizontalAxis() const override { return {20, -20}; }
  engine::Vector2 VerticalAxis() const override { return {-1, 1}; }
  void SetVerticalAxis(engine::Vector2) override {}
  void InitLevel(std::shared_ptr<game::ILevelManager>) override {}
};

// The hero at x 0 facing Right (toward -x) hits the dummy; the dummy's reactions are tested.
class StandingReactionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Stage();
    hero = w.Hero();
    dummy = w.Enemy({-3, 0, 0});
    dummy->Construct(&borders);
    w.Steps(1);
  }
  game::IUnitReaction* Reaction(game::AbstractUnit* unit, ReactionType type) {
    return CombatTestWorld::Hub(unit)->ReactionManager()->GetReaction(type);
  }
  // The dummy's last hit: from the hero, of `family`.
  game::DamageObjectPtr LastHitOnDummy(SkillType family) {
    game::DamageObject hit = CombatTestWorld::StandardHit();
    hit.skillInvoker = family;
    game::DamageObjectPtr copy = CombatTestWorld::From(hero, hit);
    // The hub and the caller share this one object, so a test can still change the hit after it is
    // stored, as the death test does with disableDeath.
    CombatTestWorld::Hub(dummy)->LastHit.dmg = copy;
    return copy;
  }
  // A `recovery` of 0 makes the hit last as long as its clip.
  static std::shared_ptr<game::HitReactionData> HitRecord(float recovery, bool disableControlDistance = false) {
    auto data = std::make_shared<game::HitReactionData>(0, true);
    data->recoveryDuration = recovery;
    data->disableControlDistance = disableControlDistance;
    return data;
  }
  // Seconds (in whole frames) until the reaction stops running, at most `limit`.
  float RunTime(game::IUnitReaction* reaction, float limit = 5) {
    // Whole frames are counted and multiplied at the end, so no rounding error builds up. The time
    // runs from this call, not from Begin(): frames stepped earlier are left out. A reaction that
    // isn't running gives 0, and one that never ends gives about `limit` instead of hanging the
    // test.
    int frames = 0;
    while (reaction->Status() == SkillStatus::Running && frames * 0.02f < limit) {
      w.Steps(1);
      ++frames;
    }
    return frames * 0.02f;
  }
  UNITSTATE StateOf(game::AbstractUnit* unit) { return unit->State()->State(); }
  engine::Color Tint() { return dummy->UnitAnimator()->SelectedSkin()->GetColor("_MainColor"); }

  // Declared before the world, so it is destroyed after it, and the pointer given to the dummy in
  // SetUp() stays good while the world is torn down.
  FixedBorders borders;
  CombatTestWorld w;
  game::PlayerController* hero = nullptr;
  game::DummyEnemy* dummy = nullptr;
};

TEST_F(StandingReactionsTest, HitLastsItsRecoveryDurationOrTheClipLength) {
  // A Shoot hit doesn't pull the victim toward the attacker, so the duration is measured on a
  // dummy that stays in place.
  LastHitOnDummy(SkillType::Shoot);
  struct Case {
    float recovery;
    float expected;
  };
  // One recovery is longer than the clip and one is shorter, so the clip neither cuts a recovery
  // short nor stretches it; with 0 the clip's own length counts.
  const Case cases[] = {{0.8f, 0.8f}, {0.3f, 0.3f}, {0, 0.5f}};  // the hit clip lasts 0.5 s
  game::IUnitReaction* hit = Reaction(dummy, ReactionType::Hit);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recovery);
    hit->Begin(HitRecord(c.recovery));
    EXPECT_EQ(StateOf(dummy), UNITSTATE::HIT);
    // One frame of 0.02 s plus a little for rounding: for 0.8 s, 39 to 41 frames pass.
    EXPECT_NEAR(RunTime(hit), c.expected, 0.021f);
    EXPECT_EQ(hit->Status(), SkillStatus::Success);
    EXPECT_EQ(StateOf(dummy), UNITSTATE::IDLE);
  }
}

TEST_F(StandingReactionsTest, OnlyAttackAndFatalityHitsKeepTheVictimInFrontOfTheAttacker) {
  struct Case {
    SkillType family;
    bool disableControlDistance;
    bool keeps;
  };
  const Case cases[] = {
      {SkillType::Attack, false, true},
      {SkillType::Fatality, false, true},
      {SkillType::Shoot, false, false},
      {SkillType::Attack, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(game::SkillTypeText(c.family) + (c.disableControlDistance ? " disabled" : ""));
    // A case that keeps its distance leaves the dummy near -1.1, so each case has to start from -3
    // again.
    dummy->transform().setPosition({-3, 0, 0});
    LastHitOnDummy(c.family);
    auto* hit = static_cast<game::HitReaction*>(Reaction(dummy, ReactionType::Hit));
    hit->Begin(HitRecord(0.5f, c.disableControlDistance));
    // Read straight after Begin(), before a frame passes: the choice is made at the start, and the
    // position below shows its effect.
    EXPECT_EQ(hit->IsKeepingDistance(), c.keeps);
    RunTime(hit);
    const float x = dummy->transform().position().x;
    if (c.keeps) {
      EXPECT_GT(x, -2.0f);  // pulled toward the goal just in front of the hero (about -1.1)
      EXPECT_LT(x, -0.9f);
    } else {
      EXPECT_NEAR(x, -3.0f, 0.01f);
    }
  }
}

TEST_F(StandingReactionsTest, HitEndingAtZeroHealthRequestsDeathUnlessTheHitDisablesIt) {
  struct Case {
    bool hasLastHit;
    bool disableDeath;
    bool dies;
  };
  // The third case has no hit to read disableDeath from: death is still requested, and an error is
  // logged.
  const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "last hit " << c.hasLastHit << ", disableDeath " << c.disableDeath);
    // The case before may have left the dummy dead. The log is cleared after reviving, so the
    // error count at the end covers this case alone.
    dummy->Revive();
    w.log().Clear();
    CombatTestWorld::Hub(dummy)->LastHit.dmg = nullptr;
    if (c.hasLastHit) LastHitOnDummy(SkillType::Shoot)->overridedData.disableDeath = c.disableDeath;
    dummy->Health()->SetCurrentHp(0);
    game::IUnitReaction* hit = Reaction(dummy, ReactionType::Hit);
    hit->Begin(HitRecord(0.2f));
    // 5 frames are 0.1 s of the 0.2 s hit, so it is still running: zero health alone doesn't kill
    // the unit until the hit ends.
    w.Steps(5);
    EXPECT_FALSE(dummy->StatsManager()->IsDead());
    RunTime(hit);
    EXPECT_EQ(dummy->StatsManager()->IsDead(), c.dies);
    EXPECT_EQ(StateOf(dummy), c.dies ? UNITSTATE::DEATH : UNITSTATE::HIT);  // no IDLE at 0 HP
    EXPECT_EQ(w.log().Count(engine::LogType::Error, "without a last hit"), c.hasLastHit ? 0 : 1);
  }
}

TEST_F(StandingReactionsTest, StunHoldsTheBodyKinematicUntilItEnds) {
  game::IUnitReaction* stun = Reaction(dummy, ReactionType::Stun);
  stun->Begin(std::make_shared<game::StunnReactionData>(0.4f, game::AnimatorTriggerInfo("Stun", 0)));
  // 10 frames use up 0.2 s of the 0.4 s stun, which is why RunTime() below measures the remaining
  // 0.2 s.
  w.Steps(10);
  EXPECT_TRUE(dummy->Rb()->isKinematic);
  EXPECT_EQ(StateOf(dummy), UNITSTATE::HIT);
  EXPECT_NEAR(RunTime(stun), 0.2f, 0.021f);
  EXPECT_EQ(stun->Status(), SkillStatus::Success);
  EXPECT_FALSE(dummy->Rb()->isKinematic);
  EXPECT_EQ(StateOf(dummy), UNITSTATE::IDLE);

  // Interrupted: released the same way.
  stun->Begin();
  w.Steps(2);
  stun->Interrupt();
  EXPECT_FALSE(dummy->Rb()->isKinematic);
  EXPECT_EQ(StateOf(dummy), UNITSTATE::IDLE);
}

TEST_F(StandingReactionsTest, YankHoldsHitUntilTheYankingSkillEndsIt) {
  game::IUnitReaction* yank = Reaction(hero, ReactionType::Yank);
  auto record = std::make_shared<game::YankReactionData>(game::AnimatorTriggerInfo("Yank", 0));
  yank->Begin(record);
  // 150 frames are 3 s. The yank has no duration of its own to run out; it waits for Complete() or
  // Interrupt().
  w.Steps(150);
  EXPECT_EQ(yank->Status(), SkillStatus::Running);
  EXPECT_EQ(StateOf(hero), UNITSTATE::HIT);
  yank->Complete();
  EXPECT_EQ(StateOf(hero), UNITSTATE::IDLE);

  // The unit was just seen in IDLE, so the HIT at the end comes from the second Begin(), and the
  // interrupt leaves it there because of this flag.
  record->exitToIdle = false;
  yank->Begin(record);
  yank->Interrupt();
  EXPECT_EQ(StateOf(hero), UNITSTATE::HIT);
}

TEST_F(StandingReactionsTest, PoisonTintRisesToTheColourThenFadesAndEndsWhite) {
  game::IUnitReaction* poison = Reaction(dummy, ReactionType::PoisonHit);
  poison->Begin(std::make_shared<game::PoisonHitReactionData>(2, engine::Color::green()));
  // Share of the colour in the tint: red and blue fall from 1 to 0 as it grows.
  struct Case {
    int frames;
    float share;
  };
  // The frames add up from case to case: 25, 50, 75. Neither leg is linear: halfway up, the share
  // is 0.25 = 0.5 * 0.5, and halfway down it is 0.75 = 1 - 0.5 * 0.5.
  const Case cases[] = {{25, 0.25f}, {25, 1.0f}, {25, 0.75f}};  // at 0.5 s, 1 s, 1.5 s
  for (const Case& c : cases) {
    w.Steps(c.frames);
    SCOPED_TRACE(c.share);
    // The tint goes from white toward green, so red and blue read 0.75, 0 and 0.25 in turn, while
    // green stays at 1 throughout.
    EXPECT_NEAR(Tint().r, 1 - c.share, 0.011f);
    EXPECT_NEAR(Tint().b, 1 - c.share, 0.011f);
    EXPECT_EQ(Tint().g, 1);
    EXPECT_EQ(StateOf(dummy), UNITSTATE::IDLE);  // the tint leaves the state alone
  }
  // 75 + 30 frames make 2.1 s, just past the 2 s the poison lasts.
  w.Steps(30);
  EXPECT_EQ(poison->Status(), SkillStatus::Success);
  EXPECT_EQ(Tint(), engine::Color::white());

  poison->Begin();
  w.Steps(20);
  // Shows that the tint had really changed, so the white after Interrupt() is a reset and not a
  // colour that never moved.
  EXPECT_NE(Tint(), engine::Color::white());
  poison->Interrupt();
  EXPECT_EQ(Tint(), engine::Color::white());
}

TEST_F(StandingReactionsTest, ARecordOfAnotherKindFailsTheReactionWithAnError) {
  game::IUnitReaction* hit = Reaction(dummy, ReactionType::Hit);
  hit->Begin(std::make_shared<game::YankReactionData>());
  // The failure is immediate: no frame is stepped, and the dummy never leaves IDLE.
  EXPECT_EQ(hit->Status(), SkillStatus::Failed);
  EXPECT_EQ(StateOf(dummy), UNITSTATE::IDLE);
  EXPECT_TRUE(w.log().Contains(engine::LogType::Error, "got a record of another kind"));
}

TEST_F(StandingReactionsTest, TheVisitorBuildsEachRecordFromTheHitAndTheSettings) {
  const game::UnitReactionSettings& settings = w.provider.reactions;
  game::ReactionDataBuilder builder(settings);
  // The reaction's static type picks the Visit() overload, so the manager's general pointer has to
  // be cast first.
  auto& hitReaction = *static_cast<game::HitReaction*>(Reaction(dummy, ReactionType::Hit));
  auto& stunReaction = *static_cast<game::StunnedReaction*>(Reaction(dummy, ReactionType::Stun));

  game::DamageObjectPtr dmg = CombatTestWorld::From(hero, CombatTestWorld::StandardHit());
  dmg->effects.hitAnimationIndex = 1;
  // A hit that ends in a knockdown must not send the unit back to idle, hence the false
  // resetToIdle below.
  dmg->finalState = UNITSTATE::KNOCKDOWN;
  dmg->overridedData.disableControlDistance = true;
  auto hit = std::dynamic_pointer_cast<game::HitReactionData>(builder.Visit(hitReaction, dmg));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->hitIndex, 1);
  EXPECT_FALSE(hit->resetToIdle);
  EXPECT_TRUE(hit->disableControlDistance);
  EXPECT_EQ(hit->recoveryDuration, 0);

  auto stun = std::dynamic_pointer_cast<game::StunnReactionData>(builder.Visit(stunReaction, dmg));
  ASSERT_TRUE(stun);
  // The hit names no duration yet, so the configured default is used; the 2.5 set below then takes
  // its place.
  EXPECT_EQ(stun->recoveryDuration, settings.defaultStunnDuration);
  EXPECT_EQ(stun->stunnAnimation.parameterName, "Stun");
  dmg->overridedData.duration = 2.5f;
  stun = std::dynamic_pointer_cast<game::StunnReactionData>(builder.Visit(stunReaction, dmg));
  EXPECT_EQ(stun->recoveryDuration, 2.5f);

  // No description: defaults, one error each.
  hit = std::dynamic_pointer_cast<game::HitReactionData>(builder.Visit(hitReaction, nullptr));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->hitIndex, -1);
  EXPECT_TRUE(hit->resetToIdle);
  stun = std::dynamic_pointer_cast<game::StunnReactionData>(builder.Visit(stunReaction, nullptr));
  ASSERT_TRUE(stun);
  EXPECT_EQ(stun->recoveryDuration, settings.defaultStunnDuration);
  EXPECT_EQ(w.log().Count(engine::LogType::Error, "Damage is null"), 2);
}

TEST_F(StandingReactionsTest, StartedByTypeTheReactionsReadTheSettings) {
  game::IUnitReactionManager* manager = CombatTestWorld::Hub(dummy)->ReactionManager();
  // Both start in the same frame and run side by side, so stepping through the stun moves the
  // poison on as well.
  manager->TryStart(ReactionType::PoisonHit, nullptr);
  manager->TryStart(ReactionType::Stun, CombatTestWorld::From(hero, CombatTestWorld::StandardHit()));
  // Configured: poison 2 s, stun 1 s.
  EXPECT_NEAR(RunTime(manager->GetReaction(ReactionType::Stun)), 1.0f, 0.021f);
  // The stun took 1 s of the poison's 2 s, so 1 s is left. Two measured runs can each be a frame
  // off, so the tolerance is two frames.
  EXPECT_NEAR(RunTime(manager->GetReaction(ReactionType::PoisonHit)), 1.0f, 0.041f);
}

}  // namespace
