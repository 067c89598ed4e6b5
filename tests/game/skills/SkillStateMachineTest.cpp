/*
 * Drives the skill state machine with fake states that write their calls to a journal, then checks
 * the game's own state factory on a hero in a test world. Entering a state by type exits the
 * active one, asks the factory for a new object of exactly that type and enters it with the given
 * payload. Each test then compares the journal with the expected order of calls. The fakes hold a
 * plain pointer to the journal, so it must outlive every state.
 */
#include "game/skills/SkillStateMachine.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "game/skills/AbstractSkillStatesFactory.h"
#include "game/skills/BaseSkillStatesFactory.h"
#include "game/skills/IPayloadSkillState.h"
#include "game/skills/ISkillState.h"
#include "game/skills/states/CompleteSkill.h"
#include "game/skills/states/CurveJumpState.h"
#include "game/skills/states/DamageAnimation.h"
#include "game/skills/states/JumpAnimation.h"
#include "game/skills/states/MoveToCameraState.h"
#include "game/skills/states/PlayAnimation.h"
#include "game/skills/states/ReactionState.h"
#include "game/skills/states/TurnToTarget.h"
#include "tests/game/skills/SkillTestSupport.h"

namespace {

using Journal = std::vector<std::string>;

// Records its calls as "<name><serial>.<call>".
class Recorder {
 public:
  // The serial goes up with each recorder, so two states of one type write different entries, such
  // as "Plain1.Enter" and "Plain2.Enter". That is how a test tells a new object from a reused one.
  Recorder(Journal* journal, std::string name) : _journal(journal), _name(std::move(name) + std::to_string(++_serial)) {}
  void Note(const std::string& call) { _journal->push_back(_name + "." + call); }

 private:
  Journal* _journal;
  std::string _name;
  // Shared by all recorders and not reset between tests, so the numbers depend on what ran before.
  // Expectations must not spell them out; compare through Calls() or compare entries with each
  // other.
  static inline int _serial = 0;
};

// The form without a payload. Play gives an empty routine because these tests look only at the
// enter, exit and interrupt calls.
class PlainState : public game::ISkillState {
 public:
  explicit PlainState(Journal* journal, std::string name = "Plain") : _rec(journal, std::move(name)) {}
  void Enter() override { _rec.Note("Enter"); }
  void Exit() override { _rec.Note("Exit"); }
  void Interrupt() override { _rec.Note("Interrupt"); }
  engine::Routine Play() override { return engine::EmptyRoutine(); }

 private:
  Recorder _rec;
};

// A subclass of a known type: not that type for the factory.
class DerivedPlainState : public PlainState {
 public:
  using PlainState::PlainState;
};

// Writes the payload into the entry, so the journal shows that the value reached Enter: 7 gives
// "Enter(7)".
class OnePayloadState : public game::IPayloadSkillState<int> {
 public:
  explicit OnePayloadState(Journal* journal) : _rec(journal, "One") {}
  void Enter(const int& value) override { _rec.Note("Enter(" + std::to_string(value) + ")"); }
  void Exit() override { _rec.Note("Exit"); }
  void Interrupt() override { _rec.Note("Interrupt"); }
  engine::Routine Play() override { return engine::EmptyRoutine(); }

 private:
  Recorder _rec;
};

// Two payloads of different types, which shows that both arrive and in the right order: 3 and
// "cam" give "Enter(3,cam)".
class TwoPayloadState : public game::IPayloadSkillState<int, std::string> {
 public:
  explicit TwoPayloadState(Journal* journal) : _rec(journal, "Two") {}
  void Enter(const int& value, const std::string& text) override {
    _rec.Note("Enter(" + std::to_string(value) + "," + text + ")");
  }
  void Exit() override { _rec.Note("Exit"); }
  void Interrupt() override { _rec.Note("Interrupt"); }
  engine::Routine Play() override { return engine::EmptyRoutine(); }

 private:
  Recorder _rec;
};

// Left out of TestStatesFactory on purpose, so the machine can be asked for a type that has no
// maker.
class UnknownState : public PlainState {
 public:
  using PlainState::PlainState;
};

// Each maker builds a new object per call and captures the journal pointer by value, so it stays
// valid after the constructor returns. The makers ignore the unit, which is why the fixture can
// pass null.
class TestStatesFactory : public game::AbstractSkillStatesFactory {
 public:
  TestStatesFactory(game::AbstractUnit* unit, Journal* journal) : AbstractSkillStatesFactory(unit) {
    AddState<PlainState>([journal](game::AbstractUnit*) { return std::make_shared<PlainState>(journal); });
    AddState<OnePayloadState>([journal](game::AbstractUnit*) { return std::make_shared<OnePayloadState>(journal); });
    AddState<TwoPayloadState>([journal](game::AbstractUnit*) { return std::make_shared<TwoPayloadState>(journal); });
  }
};

class SkillStateMachineTest : public ::testing::Test {
 protected:
  // Must stay above the machine: its address goes into the factory while the machine is built, and
  // members are destroyed in reverse order, so the journal outlives the states.
  Journal journal;
  game::SkillStateMachine machine{std::make_shared<TestStatesFactory>(nullptr, &journal)};

  // The journal without the serial numbers of the states ("Plain3.Enter" -> "Plain.Enter").
  Journal Calls() const {
    Journal out;
    // Digits are dropped only before the first dot, so payloads keep theirs: "One12.Enter(7)"
    // becomes "One.Enter(7)".
    for (const std::string& entry : journal) {
      std::string name;
      for (char c : entry)
        if (!std::isdigit(static_cast<unsigned char>(c)) || name.find('.') != std::string::npos) name += c;
      out.push_back(name);
    }
    return out;
  }
};

TEST_F(SkillStateMachineTest, EnteringExitsThePreviousStateFirst) {
  // Both results are held, so the first object's memory cannot be reused for the second and
  // comparing the pointers proves that they are two objects.
  auto first = machine.Enter<PlainState>();
  auto second = machine.Enter<PlainState>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(machine.ActiveState(), second.get());
  EXPECT_EQ(Calls(), (Journal{"Plain.Enter", "Plain.Exit", "Plain.Enter"}));
  // The exited object was the first one; the second is a new object.
  EXPECT_EQ(journal[1], journal[0].substr(0, journal[0].find('.')) + ".Exit");
  EXPECT_NE(journal[2], journal[0]);
}

TEST_F(SkillStateMachineTest, PayloadFormsEnterWithTheirPayloads) {
  machine.Enter<OnePayloadState>(7);
  machine.Enter<TwoPayloadState>(3, std::string("cam"));
  // Exit with nothing to follow: the active state gets its Exit and the machine is idle.
  machine.Exit();
  EXPECT_EQ(Calls(), (Journal{"One.Enter(7)", "One.Exit", "Two.Enter(3,cam)", "Two.Exit"}));
  EXPECT_EQ(machine.ActiveState(), nullptr);
}

TEST_F(SkillStateMachineTest, InterruptCallsInterruptNotExit) {
  machine.Enter<PlainState>();
  // The state gets one of the two closing calls, never both here: cleanup needed in either case
  // must be reachable from Interrupt as well as Exit.
  machine.Interrupt();
  EXPECT_EQ(Calls(), (Journal{"Plain.Enter", "Plain.Interrupt"}));
  EXPECT_EQ(machine.ActiveState(), nullptr);
  // Idle: both do nothing.
  machine.Interrupt();
  machine.Exit();
  // Still the two entries from before, so a state that has ended is not closed a second time.
  EXPECT_EQ(journal.size(), 2u);
}

TEST_F(SkillStateMachineTest, UnknownTypeExitsThePreviousStateAndLeavesTheMachineIdle) {
  machine.Enter<OnePayloadState>(1);
  // The old state is exited even though no new one can be made, so a failed Enter does not leave
  // it running. The second failed Enter starts from idle and adds nothing to the journal.
  EXPECT_EQ(machine.Enter<UnknownState>(), nullptr);
  EXPECT_EQ(machine.Enter<DerivedPlainState>(), nullptr);  // exact types only
  EXPECT_EQ(Calls(), (Journal{"One.Enter(1)", "One.Exit"}));
  EXPECT_EQ(machine.ActiveState(), nullptr);
}

TEST_F(SkillStateMachineTest, AStateOutlivesTheMachineWhileItsHolderKeepsIt) {
  std::shared_ptr<PlainState> held = machine.Enter<PlainState>();
  machine.Enter<OnePayloadState>(2);
  ASSERT_NE(held, nullptr);
  // The machine already exited this state when the next one was entered. The second "Plain.Exit"
  // in the journal comes from this direct call.
  held->Exit();  // still a live object
  EXPECT_EQ(Calls(), (Journal{"Plain.Enter", "Plain.Exit", "One.Enter(2)", "Plain.Exit"}));
}

TEST(BaseSkillStatesFactoryTest, MakesTheEightStatesAndNoOther) {
  skills_test::SkillWorld f;
  game::BaseSkillStatesFactory factory(f.hero);
  EXPECT_EQ(factory.Unit(), f.hero);
  struct Row {
    const char* name;
    std::type_index type;
    bool made;
  };
  const Row rows[] = {
      {"TurnToTarget", typeid(game::TurnToTarget), true},
      {"PlayAnimation", typeid(game::PlayAnimation), true},
      {"JumpAnimation", typeid(game::JumpAnimation), true},
      {"CurveJumpState", typeid(game::CurveJumpState), true},
      {"DamageAnimation", typeid(game::DamageAnimation), true},
      {"ReactionState", typeid(game::ReactionState), true},
      {"MoveToCameraState", typeid(game::MoveToCameraState), true},
      {"CompleteSkill", typeid(game::CompleteSkill), true},
      {"an unknown state", typeid(PlainState), false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The state is made but not entered, so the loop can go through all the types without acting
    // on the hero.
    auto first = factory.GetState(row.type);
    EXPECT_EQ(first != nullptr, row.made);
    if (!first) continue;
    // The states are polymorphic, so typeid gives the real type of the object. A maker registered
    // under another state's type would fail here.
    EXPECT_EQ(std::type_index(typeid(*first)), row.type);
    // The first state is still held, so the second cannot take over its address.
    EXPECT_NE(factory.GetState(row.type), first) << "states are never reused";
  }

  // An unknown state exits the previous one and leaves the machine idle.
  game::SkillStateMachine machine(f.hero);
  // A machine built from a unit alone makes its own base factory.
  ASSERT_NE(dynamic_cast<game::BaseSkillStatesFactory*>(machine.Factory()), nullptr);
  ASSERT_NE(machine.Enter<game::PlayAnimation>(game::AnimatorTriggerInfo("Attack", 0)), nullptr);
  EXPECT_EQ(machine.Enter<PlainState>(), nullptr);
  EXPECT_EQ(machine.ActiveState(), nullptr);
}

TEST(BaseSkillStatesFactoryTest, MakersGetTheFactorysUnit) {
  skills_test::SkillWorld f;
  Journal journal;
  game::AbstractUnit* seen = nullptr;
  class UnitFactory : public game::AbstractSkillStatesFactory {
   public:
    // Takes the address of the test's pointer. The maker copies that address, so its write reaches
    // the test's variable; capturing the constructor's parameters by reference would leave it
    // dangling.
    UnitFactory(game::AbstractUnit* unit, Journal* journal, game::AbstractUnit** seen)
        : AbstractSkillStatesFactory(unit) {
      AddState<PlainState>([journal, seen](game::AbstractUnit* u) {
        *seen = u;
        return std::make_shared<PlainState>(journal);
      });
    }
  };
  game::SkillStateMachine machine(std::make_shared<UnitFactory>(f.hero, &journal, &seen));
  // The maker runs on Enter, not when the machine is built, so seen is null until this call.
  EXPECT_NE(machine.Enter<PlainState>(), nullptr);
  EXPECT_EQ(seen, f.hero);
}

}  // namespace
