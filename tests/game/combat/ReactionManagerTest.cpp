/*
 * Checks three layers of hit reactions: the life cycle of one reaction, the manager that plays a
 * queue of them, and the settings that decide which skill interrupts which reaction. The
 * life-cycle tests drive a probe directly and compare the order of its journal lines. The queue
 * tests hand records to TryStart, end the yank by hand and let the world's steps run out the
 * timers, then read each reaction's status or the recorded events. Steps matter for the timings:
 * one is 0.02 s, so 10 of them make 0.2 s.
 */
#include "game/combat/UnitReactionManager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/json/FieldTable.h"
#include "game/combat/UnitReaction.h"
#include "game/combat/reactions/PoisonHitReactionData.h"
#include "game/combat/reactions/StunnReactionData.h"
#include "game/combat/reactions/YankReactionData.h"
#include "game/shell/ConfigRecords.h"
#include "tests/game/combat/CombatTestWorld.h"

namespace {

using game::ReactionType;
using game::SkillStatus;
using game::SkillType;

// A reaction that only writes down what the life cycle calls, in order.
struct ProbeData : game::UnitReactionData {
  ReactionType Reaction() const override { return ReactionType::Wait; }
};

class ProbeReaction : public game::UnitReaction<ProbeData> {
 public:
  ProbeReaction(game::AbstractUnit* unit, std::vector<std::string>* journal)
      : UnitReaction<ProbeData>(unit, ReactionType::Wait), _journal(journal) {
    // Status changes go into the same journal as the life-cycle steps, so one comparison proves
    // how the two interleave. The listener holds the raw journal pointer, so the journal has to
    // outlive the probe.
    SetState().Add(
        [journal](SkillStatus status) { journal->push_back(std::string("status ") + game::SkillStatusText(status)); });
  }
  void Accept(game::IReactionVisitor&, const game::DamageObjectPtr&) override {}

 protected:
  void PreStart() override { _journal->push_back("PreStart"); }
  void Start() override { _journal->push_back("Start"); }
  void OnComplete() override { _journal->push_back("OnComplete"); }
  void OnInterrupt() override { _journal->push_back("OnInterrupt"); }

 private:
  std::vector<std::string>* _journal;
};

class ReactionLifeCycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Stage();
    hero = w.Hero();
    w.Steps(1);
  }
  // Declared before the world, so it is destroyed after it.
  std::vector<std::string> journal;
  combat_test::CombatTestWorld w;
  game::PlayerController* hero = nullptr;
};

// A status listener runs before OnComplete, so it sees Success while the reaction's own end step
// is still to come.
TEST_F(ReactionLifeCycleTest, CompleteRaisesTheStatusBeforeTheEndStep) {
  ProbeReaction probe(hero, &journal);
  probe.Begin(std::make_shared<ProbeData>());
  probe.Complete();
  EXPECT_EQ(journal, (std::vector<std::string>{"PreStart", "status Running", "Start", "status Success", "OnComplete"}));
  EXPECT_EQ(probe.Status(), SkillStatus::Success);
}

TEST_F(ReactionLifeCycleTest, BeginWhileRunningInterruptsFirstThenRestarts) {
  ProbeReaction probe(hero, &journal);
  probe.Begin(std::make_shared<ProbeData>());
  journal.clear();
  // Begin without an argument reuses the record kept from the first Begin. The running pass is
  // closed as Failed before PreStart of the new one.
  probe.Begin();
  EXPECT_EQ(journal, (std::vector<std::string>{"status Failed", "OnInterrupt", "PreStart", "status Running", "Start"}));
  EXPECT_EQ(probe.Status(), SkillStatus::Running);
}

TEST_F(ReactionLifeCycleTest, BeginWithoutARecordDoesNothing) {
  ProbeReaction probe(hero, &journal);
  probe.Begin();
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(probe.Status(), SkillStatus::Inactive);
  // The status event fires only on a change.
  probe.HideProcess();
  EXPECT_TRUE(journal.empty());
}

// The manager of the hero's own reactions: the yank waits for the test to end it, the stun
// and the poison end on their timers.
class ReactionManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    w.Stage();
    hero = w.Hero();
    w.Steps(1);
    manager = combat_test::CombatTestWorld::Hub(hero)->ReactionManager();
    manager->ReactionSwitchState().Add([this](ReactionType type, SkillStatus status) {
      // Other statuses are dropped, so the expected lists hold just starts and ends.
      if (status == SkillStatus::Running || status == SkillStatus::Success || status == SkillStatus::Failed)
        events.emplace_back(type, status);
    });
  }
  static game::UnitReactionDataPtr Yank() {
    return std::make_shared<game::YankReactionData>(game::AnimatorTriggerInfo("Yank", 0));
  }
  static game::UnitReactionDataPtr Stun(float duration) {
    return std::make_shared<game::StunnReactionData>(duration, game::AnimatorTriggerInfo("Stun", 0));
  }
  static game::UnitReactionDataPtr Poison(float duration) {
    return std::make_shared<game::PoisonHitReactionData>(duration, engine::Color::green());
  }
  // The result of GetReaction is used unchecked, so ask only for a type the manager has.
  SkillStatus StatusOf(ReactionType type) const { return manager->GetReaction(type)->Status(); }

  // The status listener writes here through the fixture, so this stands before the world and
  // outlives it.
  std::vector<std::pair<ReactionType, SkillStatus>> events;
  combat_test::CombatTestWorld w;
  game::PlayerController* hero = nullptr;
  game::IUnitReactionManager* manager = nullptr;
};

TEST_F(ReactionManagerTest, AQueueOfThreePlaysEachAfterThePreviousSucceeds) {
  manager->TryStart({Yank(), Stun(0.2f), Poison(0.2f)});
  // 0.4 s is twice the stun's duration: had it started beside the yank, it would no longer be
  // Inactive.
  w.Steps(20);
  EXPECT_EQ(StatusOf(ReactionType::Yank), SkillStatus::Running);
  EXPECT_EQ(StatusOf(ReactionType::Stun), SkillStatus::Inactive);

  // Completing the yank starts the stun within this same call; no step is needed in between.
  manager->GetReaction(ReactionType::Yank)->Complete();
  EXPECT_EQ(StatusOf(ReactionType::Stun), SkillStatus::Running);
  // 1.2 s covers the stun and the poison played one after the other, 0.2 s each.
  w.Steps(60);
  using P = std::pair<ReactionType, SkillStatus>;
  EXPECT_EQ(events, (std::vector<P>{{ReactionType::Yank, SkillStatus::Running},
                                    {ReactionType::Yank, SkillStatus::Success},
                                    {ReactionType::Stun, SkillStatus::Running},
                                    {ReactionType::Stun, SkillStatus::Success},
                                    {ReactionType::PoisonHit, SkillStatus::Running},
                                    {ReactionType::PoisonHit, SkillStatus::Success}}));
  EXPECT_TRUE(manager->ActiveReactionTypes().empty());
}

TEST_F(ReactionManagerTest, InterruptingTheSecondDropsTheThird) {
  manager->TryStart({Yank(), Stun(0.5f), Poison(0.2f)});
  manager->GetReaction(ReactionType::Yank)->Complete();
  w.Steps(5);
  manager->GetReaction(ReactionType::Stun)->Interrupt();
  // One second would be ample for the 0.2 s poison, so Inactive below means it never began.
  w.Steps(50);
  EXPECT_EQ(StatusOf(ReactionType::Stun), SkillStatus::Failed);
  EXPECT_EQ(StatusOf(ReactionType::PoisonHit), SkillStatus::Inactive);
}

// The queue advances on the success of whichever reaction succeeds, not just the one it started
// last. The poison ends after about 0.1 s and starts the stun, which at 0.3 s is still within its
// 0.5 s.
TEST_F(ReactionManagerTest, SuccessOfAReactionOutsideTheQueueStartsTheNextRecord) {
  manager->TryStart({Yank(), Stun(0.5f)});
  manager->GetReaction(ReactionType::PoisonHit)->Begin(Poison(0.1f));
  w.Steps(15);
  EXPECT_EQ(StatusOf(ReactionType::PoisonHit), SkillStatus::Success);
  EXPECT_EQ(StatusOf(ReactionType::Stun), SkillStatus::Running);
  EXPECT_EQ(StatusOf(ReactionType::Yank), SkillStatus::Running);  // the queue's first still holds
}

TEST_F(ReactionManagerTest, AQueuedRecordOfARunningReactionRestartsItAndLosesTheRest) {
  manager->GetReaction(ReactionType::Yank)->Begin(Yank());
  // The stun starts at once beside the running yank. Its success after about 0.1 s takes the
  // yank's record from the queue, and beginning a running reaction interrupts it first.
  manager->TryStart({Stun(0.1f), Yank(), Poison(0.1f)});
  w.Steps(10);
  // The stun's success began the yank again: its interruption emptied the queue.
  EXPECT_EQ(StatusOf(ReactionType::Stun), SkillStatus::Success);
  EXPECT_EQ(StatusOf(ReactionType::Yank), SkillStatus::Running);
  w.Steps(20);
  EXPECT_EQ(StatusOf(ReactionType::PoisonHit), SkillStatus::Inactive);
}

TEST_F(ReactionManagerTest, InterruptAllEmptiesTheQueueAndStopsEveryRunningReaction) {
  manager->GetReaction(ReactionType::PoisonHit)->Begin(Poison(1));
  manager->TryStart({Yank(), Stun(0.1f)});
  // The poison began first, yet the yank is listed first: the list does not follow the order of
  // starting.
  EXPECT_EQ(manager->ActiveReactionTypes(), (std::vector<ReactionType>{ReactionType::Yank, ReactionType::PoisonHit}));
  manager->InterruptAll();
  EXPECT_TRUE(manager->ActiveReactionTypes().empty());
  // The yank runs again on its kept record and succeeds, which would start the stun if its record
  // were still queued.
  manager->GetReaction(ReactionType::Yank)->Begin();
  manager->GetReaction(ReactionType::Yank)->Complete();
  EXPECT_EQ(StatusOf(ReactionType::Stun), SkillStatus::Inactive);
}

// Entries for the same reaction are not merged: Hit lists Attack and then Shoot, and only Attack
// interrupts it. A combined value such as Attack | Shoot equals neither skill, so it matches
// neither alone.
TEST(ReactionSettingsTest, TheFirstEntryForAReactionDecidesWhoInterruptsIt) {
  game::UnitReactionSettings settings;
  settings.reactionInterruptors = {{ReactionType::Hit, {static_cast<int>(SkillType::Attack)}},
                                   {ReactionType::Hit, {static_cast<int>(SkillType::Shoot)}},
                                   {ReactionType::Stun, {static_cast<int>(SkillType::Attack) |
                                                         static_cast<int>(SkillType::Shoot)}}};
  struct Case {
    ReactionType reaction;
    SkillType skill;
    bool expected;
  };
  const Case cases[] = {
      {ReactionType::Hit, SkillType::Attack, true},
      {ReactionType::Hit, SkillType::Shoot, false},  // only in the second entry
      {ReactionType::Stun, SkillType::Attack, false},  // the exact value, not a flag of it
      {ReactionType::Yank, SkillType::Attack, false},  // no entry
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(game::ReactionTypeName(c.reaction));
    EXPECT_EQ(settings.IsCanInterrupted(c.reaction, c.skill), c.expected);
  }
}

TEST(ReactionSettingsTest, ContentCarriesTheLaunchCurveAndThePoisonColour) {
  game::UnitReactionSettings settings;
  // Reads the game's own content, so retuning these values there means updating the numbers here.
  // The assert stops the test when loading fails, before defaults are compared.
  ASSERT_TRUE(engine::LoadJsonRecord(game::ConfigRecords::DefaultContentFolder() + "/reactionSettings.json", settings));
  EXPECT_EQ(settings.targetPoisonColor, engine::Color::green());
  EXPECT_EQ(settings.airLaunchData.valueScaler, 3);
  // The result includes the scaler: 0.5 on the curve times 3 gives 1.5, and the end of the curve
  // gives the full 3.
  EXPECT_NEAR(settings.airLaunchData.Evaluate(0.5f), 1.5f, 1e-4f);
  EXPECT_NEAR(settings.airLaunchData.Evaluate(1), 3, 1e-4f);
}

}  // namespace
