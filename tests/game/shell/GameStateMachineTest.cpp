/*
 * Checks how the state machine moves between states: the order of exit and enter, the log lines,
 * how long an exited state lives and what its callbacks still do. Small states write their calls
 * into a trace owned by the fixture, and the machine gets them from recipes registered in the
 * fixture's container. The tests compare both the trace and the "Game: " log lines, because the
 * two can differ. An exited state is released only by a later world step, so the tests that care
 * about lifetime step the world themselves.
 */
#include "game/shell/GameStateMachine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "game/foundation/config/IConfigProviderService.h"
#include "game/foundation/routines/IRoutineRunner.h"
#include "game/meta/IntResourcesService.h"
#include "game/shell/GameStatesFactory.h"
#include "game/shell/RequireService.h"
#include "tests/fixtures/TestWorld.h"

namespace {

using game::AbstractGameState;
using game::GameStateMachine;

// Points at the running fixture's trace. The container makes the states, so they have no direct
// way to the fixture; while this is null, their lines are dropped.
std::vector<std::string>* gTrace = nullptr;
void Trace(const std::string& line) {
  if (gTrace) gTrace->push_back(line);
}

class NoConfigs : public game::IConfigProviderService {
 public:
  void* Find(const std::type_info&, const std::string*) override { return nullptr; }
};

class StateA : public AbstractGameState, public game::IState {
 public:
  static constexpr const char* StateName = "StateA";
  using AbstractGameState::AbstractGameState;
  void Enter() override { Trace("A.Enter"); }
  void Exit() override { Trace("A.Exit"); }
  // A callback as a state hands one to a screen or service.
  std::function<void()> Callback() {
    // The wrapper, not the lambda, decides whether the body runs: once the state is exited or
    // released, the returned function does nothing.
    return WhileActive<>([] { Trace("A.callback"); });
  }
};

class StateC : public AbstractGameState, public game::IState {
 public:
  static constexpr const char* StateName = "StateC";
  using AbstractGameState::AbstractGameState;
  void Enter() override { Trace("C.Enter"); }
  void Exit() override { Trace("C.Exit"); }
};

// Requests StateC from inside its own Enter, then looks at the machine.
class StateB : public AbstractGameState, public game::IState {
 public:
  static constexpr const char* StateName = "StateB";
  using AbstractGameState::AbstractGameState;
  void Enter() override {
    Trace("B.Enter");
    // The nested transition runs to its end before this Enter goes on, so B is exited and C
    // entered by the next line. The machine must keep B alive through it, since IsActive() is read
    // on this object afterwards.
    stateMachine.Enter<StateC>();
    Trace(std::string("B.Enter continues: active ") + stateMachine.ActiveStateName() +
          (IsActive() ? ", B active" : ", B exited"));
  }
  void Exit() override { Trace("B.Exit"); }
};

// No recipe and no constructor the container can use.
class Unmakeable : public AbstractGameState, public game::IState {
 public:
  static constexpr const char* StateName = "Unmakeable";
  Unmakeable(GameStateMachine& m, int) : AbstractGameState(m) {}
  void Enter() override {}
  void Exit() override {}
};

class GameStateMachineTest : public ::testing::Test {
 protected:
  GameStateMachineTest() {
    gTrace = &trace;
    store = std::make_unique<game::IntResourcesService>("_T_V1", std::vector<game::ResourceId>{}, false);
    factory = std::make_unique<game::GameStatesFactory>(container);
    machine = std::make_unique<GameStateMachine>(*factory, runner, *store, configs);
    // The container gets a plain pointer, and the fixture stays the owner. The binding must stand
    // before the first transition, because each recipe resolves the machine when it makes a state.
    container.Bind<GameStateMachine>().FromInstance(machine.get());
    Register<StateA>();
    Register<StateB>();
    Register<StateC>();
  }
  // Runs before the members are destroyed, so a state that traces during teardown writes nothing
  // and no pointer to a dead vector is left for the next test.
  ~GameStateMachineTest() override { gTrace = nullptr; }

  template <class T>
  void Register() {
    // Each run of the recipe makes a new object, which re-entering the active type depends on.
    container.RegisterFactory<T>(
        [](engine::DiContainer& c) { return std::make_unique<T>(game::RequireService<GameStateMachine>(c)); });
  }
  // Keeps the Info lines that start with "Game: "; rfind from position 0 can match only there. The
  // error about a state that could not be made has the same prefix but another type, so it is left
  // out.
  std::vector<std::string> FlowLines() {
    std::vector<std::string> out;
    for (const auto& m : world.log().messages)
      if (m.type == engine::LogType::Info && m.text.rfind("Game: ", 0) == 0) out.push_back(m.text);
    return out;
  }

  std::vector<std::string> trace;
  testing_support::TestWorld world;
  game::RoutineRunnerService runner;
  NoConfigs configs;
  std::unique_ptr<game::IntResourcesService> store;
  // Declared before the factory and the machine, so it is destroyed after both.
  engine::DiContainer container;
  std::unique_ptr<game::GameStatesFactory> factory;
  std::unique_ptr<GameStateMachine> machine;
};

TEST_F(GameStateMachineTest, TransitionsLogExitThenEnterAndCallExitBeforeTheNextEnter) {
  machine->Enter<StateA>();
  EXPECT_EQ(FlowLines(), (std::vector<std::string>{"Game: Enter to state: StateA"}));
  machine->Enter<StateC>();
  EXPECT_EQ(FlowLines(), (std::vector<std::string>{"Game: Enter to state: StateA", "Game: Exit from state: StateA",
                                                   "Game: Enter to state: StateC"}));
  EXPECT_EQ(trace, (std::vector<std::string>{"A.Enter", "A.Exit", "C.Enter"}));
  EXPECT_EQ(machine->ActiveStateName(), "StateC");
}

TEST_F(GameStateMachineTest, ATransitionRequestedInsideEnterExitsTheRequesterFirstAndKeepsItAlive) {
  machine->Enter<StateB>();
  EXPECT_EQ(trace, (std::vector<std::string>{"B.Enter", "B.Exit", "C.Enter", "B.Enter continues: active StateC, B exited"}));
  EXPECT_EQ(FlowLines(), (std::vector<std::string>{"Game: Enter to state: StateB", "Game: Exit from state: StateB",
                                                   "Game: Enter to state: StateC"}));
}

TEST_F(GameStateMachineTest, ReenteringTheActiveTypeMakesANewObjectAndExitsTheOldOne) {
  machine->Enter<StateA>();
  const AbstractGameState* first = machine->ActiveState();
  // A weak pointer watches the first object without prolonging its life.
  std::weak_ptr<const AbstractGameState> firstAlive = first->weak_from_this();
  machine->Enter<StateA>();
  // The old object still exists here, so the new one cannot have been given the same address and
  // comparing pointers is enough.
  EXPECT_NE(machine->ActiveState(), first);
  EXPECT_EQ(trace, (std::vector<std::string>{"A.Enter", "A.Exit", "A.Enter"}));
  // The exited state lives until the next frame's posted work, then it is released.
  EXPECT_FALSE(firstAlive.expired());
  world.Step();
  EXPECT_TRUE(firstAlive.expired());
}

TEST_F(GameStateMachineTest, CallbacksOfAnExitedStateDoNothing) {
  machine->Enter<StateA>();
  // ActiveState() gives a const pointer and Callback() is not const, hence the cast.
  auto* a = const_cast<StateA*>(static_cast<const StateA*>(machine->ActiveState()));
  std::function<void()> callback = a->Callback();
  callback();
  machine->Enter<StateC>();
  callback();  // the state is exited but still alive
  world.Step();
  callback();  // the state is gone
  EXPECT_EQ(trace, (std::vector<std::string>{"A.Enter", "A.callback", "A.Exit", "C.Enter"}));
}

TEST_F(GameStateMachineTest, AStateThatCannotBeMadeLeavesTheExitedStateRecordedAndIsExitedOnce) {
  machine->Enter<StateA>();
  // StateA is exited before the making fails, and its name stays recorded. The next transition
  // therefore logs its exit a second time but does not call Exit again: two exit lines in the log,
  // one "A.Exit" in the trace.
  machine->Enter<Unmakeable>();
  EXPECT_TRUE(world.log().Contains(engine::LogType::Error, "Game: could not make state Unmakeable"));
  EXPECT_EQ(machine->ActiveStateName(), "StateA");
  machine->Enter<StateC>();
  EXPECT_EQ(trace, (std::vector<std::string>{"A.Enter", "A.Exit", "C.Enter"}));
  EXPECT_EQ(FlowLines(),
            (std::vector<std::string>{"Game: Enter to state: StateA", "Game: Exit from state: StateA",
                                      "Game: Exit from state: StateA", "Game: Enter to state: StateC"}));
}

}  // namespace
