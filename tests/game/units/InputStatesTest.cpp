// The action state machines and the input manager's frame step: hold timing on game time,
// the release rules, the order of the events, and the walk over the actions.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/units/InputManager.h"
#include "game/units/KeyboardInput.h"
#include "game/units/TouchScreenInput.h"
#include "tests/fixtures/TestWorld.h"

using namespace game;

namespace {

using Events = std::vector<std::pair<std::string, BUTTONSTATE>>;

// Runs the action states either through the manager, whose frame step is driven by the world, or
// through separate InputStates objects that a test presses itself. Both report to the static
// onInputEvent, so one recorder collects the events of either kind. The listeners are added before
// the manager wakes up, because its creation announcement is counted too.
struct InputStatesTest : ::testing::Test {
  Events events;
  int inited = 0;
  testing_support::TestWorld world;
  InputManager* manager = nullptr;
  engine::EventToken inputToken = 0;
  engine::EventToken initedToken = 0;

  void SetUp() override {
    Events* log = &events;
    inputToken = InputManager::onInputEvent.Add(
        [log](const std::string& action, BUTTONSTATE state) { log->emplace_back(action, state); });
    int* count = &inited;
    initedToken = InputManager::inputManagerInited.Add([count] { ++*count; });
    // Created inactive so that the fields below are set before the manager starts. Activation then
    // builds the states with the 0.2 s delay, which a later assignment might no longer reach.
    engine::GameObject* object = world.engine().CreateGameObject("Input", false);
    manager = object->AddComponent<InputManager>();
    manager->holdDelay = 0.2f;
    manager->inputType = INPUTTYPE::KEYBOARD;  // the manager picks touch anyway
    object->SetActive(true);
  }
  // Both events are static and outlive the fixture, while the lambdas hold pointers to its
  // members.
  void TearDown() override {
    InputManager::onInputEvent.Remove(inputToken);
    InputManager::inputManagerInited.Remove(initedToken);
  }

  InputStates& states() { return *manager->States(); }
  // Looking up an unknown action creates it in None, so even this read can add an entry to
  // Inputs().
  BUTTONSTATE StateOf(const std::string& action) { return states().GetActionState(action).State(); }
  // At scale 1, ten of these frames make up the hold delay of 0.2 s.
  void Frame() { world.Step(0.02); }
};

}  // namespace

TEST_F(InputStatesTest, CreationSelectsTouchAndAnnouncesItself) {
  EXPECT_EQ(manager->inputType, INPUTTYPE::TOUCHSCREEN);
  EXPECT_NE(dynamic_cast<TouchScreenInput*>(manager->CurrentInput()), nullptr);
  ASSERT_NE(manager->States(), nullptr);
  EXPECT_FLOAT_EQ(states().HoldDelay(), 0.2f);
  EXPECT_EQ(inited, 1);
  EXPECT_EQ(InputManager::Instance(), manager);
}

// A button held from frame 1: HOLD needs game time strictly past press + holdDelay, so the
// frame at exactly the delay still reads PRESS. Slow motion stretches it in real time. The
// first case uses binary-exact frame times and delay, so "exactly" is exact.
TEST_F(InputStatesTest, HoldStartsOnTheFirstFrameStrictlyPastTheDelay) {
  struct Case {
    double frame;
    float holdDelay;
    float timeScale;
    // The press falls in frame 1, so this is 1 plus the delay in frames: 0.25 s at 1/32 s is 8
    // frames, giving 9; 0.2 s at 0.02 s is 10, giving 11; at half speed a frame adds 0.01 s of
    // game time, giving 21.
    int lastPressFrame;  // the frame at exactly press + holdDelay
  };
  const Case cases[] = {{1.0 / 32, 0.25f, 1.0f, 9}, {0.02, 0.2f, 1.0f, 11}, {0.02, 0.2f, 0.5f, 21}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.frame << " s frames, scale " << c.timeScale);
    engine::Time::setTimeScale(c.timeScale);
    // Separate from the manager's own states, so each case has its own delay and no press left
    // over from the one before.
    InputStates held(c.holdDelay);
    events.clear();
    double pressTime = 0;
    for (int frame = 1; frame <= c.lastPressFrame + 3; ++frame) {
      // Time advances before the press, so Press works with the time of the frame it belongs to.
      world.Step(c.frame);
      held.Press("A");
      if (frame == 1) pressTime = held.GetActionState("A").PressTime();
      const BUTTONSTATE expected = frame <= c.lastPressFrame ? BUTTONSTATE::PRESS : BUTTONSTATE::HOLD;
      ASSERT_EQ(held.GetActionState("A").State(), expected) << "frame " << frame;
      if (frame == c.lastPressFrame) {
        // As a float, 0.2 lies about 3e-9 above the decimal value, and summed frame times round as
        // well. The tolerance absorbs that and is still far below one frame.
        EXPECT_NEAR(engine::Time::timeAsDouble() - pressTime, c.holdDelay, 1e-7);
      }
    }
    // Press is called every frame, yet only the two changes of state raise an event; the three
    // HOLD frames add just one.
    EXPECT_EQ(events, (Events{{"A", BUTTONSTATE::PRESS}, {"A", BUTTONSTATE::HOLD}}));
  }
  // The time scale is global, and the last case leaves it at 0.5.
  engine::Time::setTimeScale(1);
}

TEST_F(InputStatesTest, ReleaseRules) {
  struct Case {
    const char* name;
    int framesHeld;  // -1: never pressed
    Events atRelease;
    Events afterStep;
  };
  // Fifteen presses span 14 frame steps or 0.28 s, past the 0.2 s delay, so the action is in HOLD
  // and its release goes straight to None. From PRESS or None it passes through RELEASE, and the
  // next frame step brings it to None.
  const Case cases[] = {
      {"after a hold", 15, {{"A", BUTTONSTATE::None}}, {}},
      {"after a tap", 1, {{"A", BUTTONSTATE::RELEASE}}, {{"A", BUTTONSTATE::None}}},
      {"never pressed", -1, {{"A", BUTTONSTATE::RELEASE}}, {{"A", BUTTONSTATE::None}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one action of the manager, so it is put back to None first.
    states().GetActionState("A").Reset();
    for (int i = 0; i < c.framesHeld; ++i) {
      Frame();
      states().Press("A");
    }
    // Drops the events of the reset and the presses, leaving only what Release raises.
    events.clear();
    states().Release("A");
    EXPECT_EQ(events, c.atRelease);
    EXPECT_EQ(states().GetActionState("A").PressTime(), 0);
    events.clear();
    Frame();
    EXPECT_EQ(events, c.afterStep);
    EXPECT_EQ(StateOf("A"), BUTTONSTATE::None);
    Frame();
    EXPECT_EQ(events, c.afterStep) << "nothing more";
  }
}

TEST_F(InputStatesTest, PressingAgainInReleaseRestartsTheHoldTimer) {
  Frame();
  states().Press("A");
  // No press in these frames: the action stays in PRESS until it is released, now 0.08 s after the
  // first press.
  for (int i = 0; i < 4; ++i) Frame();
  states().Release("A");
  events.clear();
  states().Press("A");  // the same frame as the release
  EXPECT_EQ(events, (Events{{"A", BUTTONSTATE::PRESS}}));
  EXPECT_DOUBLE_EQ(states().GetActionState("A").PressTime(), engine::Time::timeAsDouble());
  // Ten frames end 0.2 s after the second press and 0.28 s after the first. A timer still counting
  // from the first press would already read HOLD here.
  for (int i = 0; i < 10; ++i) {
    Frame();
    states().Press("A");
  }
  EXPECT_EQ(StateOf("A"), BUTTONSTATE::PRESS) << "0.2 s after the second press, not the first";
  Frame();
  states().Press("A");
  EXPECT_EQ(StateOf("A"), BUTTONSTATE::HOLD);
}

// Pins the order inside a change of state: the static event is raised first, then the state is
// stored, then the action's own setState is raised. For the press the two listeners read None and
// PRESS, for the release PRESS and RELEASE, and for the frame step RELEASE and None.
TEST_F(InputStatesTest, InputEventListenersSeeTheOldStateAndOwnListenersTheNewOne) {
  std::vector<BUTTONSTATE> seenByInputEvent;
  std::vector<BUTTONSTATE> seenBySetState;
  InputActionState& a = states().GetActionState("A");
  InputActionState* ap = &a;
  auto* seenIn = &seenByInputEvent;
  auto* seenOwn = &seenBySetState;
  const engine::EventToken t1 =
      InputManager::onInputEvent.Add([ap, seenIn](const std::string&, BUTTONSTATE) { seenIn->push_back(ap->State()); });
  a.setState.Add([ap, seenOwn](BUTTONSTATE) { seenOwn->push_back(ap->State()); });
  Frame();
  states().Press("A");
  states().Release("A");
  Frame();
  InputManager::onInputEvent.Remove(t1);
  EXPECT_EQ(seenByInputEvent, (std::vector<BUTTONSTATE>{BUTTONSTATE::None, BUTTONSTATE::PRESS, BUTTONSTATE::RELEASE}));
  EXPECT_EQ(seenBySetState, (std::vector<BUTTONSTATE>{BUTTONSTATE::PRESS, BUTTONSTATE::RELEASE, BUTTONSTATE::None}));
  // An unchanged state raises nothing.
  events.clear();
  a.Reset();
  EXPECT_TRUE(events.empty());
}

// A listener that makes new actions while the frame step walks them must not disturb the
// walk: every action in RELEASE still ends in None, in first-use order.
TEST_F(InputStatesTest, TheFrameStepSurvivesListenersThatAddActions) {
  InputStates* s = &states();
  const engine::EventToken token = InputManager::onInputEvent.Add([s](const std::string& action, BUTTONSTATE state) {
    // The 64 new actions are made in the middle of the walk, while B still waits for its turn, so
    // a container that moves its contents when it grows would break the walk.
    if (action == "A" && state == BUTTONSTATE::None)
      for (int i = 0; i < 64; ++i) s->GetActionState("Made" + std::to_string(i));
  });
  // Releasing an action that was never pressed still puts it in RELEASE, which gives the frame
  // step two actions to finish.
  states().Release("A");
  states().Release("B");
  events.clear();
  Frame();
  InputManager::onInputEvent.Remove(token);
  EXPECT_EQ(events, (Events{{"A", BUTTONSTATE::None}, {"B", BUTTONSTATE::None}}));
  // A and B plus the 64 made by the listener. The new ones are in None and raise nothing
  // themselves.
  EXPECT_EQ(states().Inputs().size(), 66u);
  EXPECT_EQ(states().Inputs()[0]->Action(), "A");
}

TEST_F(InputStatesTest, AxisValueNegativeWins) {
  struct Case {
    bool negative, positive;
    float expected;
  };
  for (const Case& c : {Case{false, false, 0}, Case{true, false, -1}, Case{false, true, 1}, Case{true, true, -1}}) {
    SCOPED_TRACE(::testing::Message() << c.negative << c.positive);
    // New states for every case, so the count of two below comes from this call alone. With
    // nothing pressed, GetAxisValue must create both actions itself, and a pressed negative side
    // must not make it skip the positive one.
    InputStates fresh(0.2f);
    if (c.negative) fresh.Press("Left");
    if (c.positive) fresh.Press("Right");
    EXPECT_EQ(InputManager::GetAxisValue(fresh, "Left", "Right"), c.expected);
    EXPECT_EQ(fresh.Inputs().size(), 2u) << "both actions exist afterwards";
  }
}

// Kept for a build that reads keys directly; the game itself never selects it.
TEST_F(InputStatesTest, KeyboardStrategyPressesWhileHeldAndReleasesOnKeyUp) {
  engine::InputState& input = engine::EventSystem::Install(world.engine()).input();
  // Each pair maps an action to the key that drives it.
  KeyboardInput keyboard({{"Jump", "X"}, {"Attack", "Z"}});
  input.KeyDown("X");
  Frame();
  keyboard.ManipulateInputs(states());
  EXPECT_EQ(StateOf("Jump"), BUTTONSTATE::PRESS);
  // Releasing an untouched action would show RELEASE, so None proves that a key merely being up is
  // not taken for a key-up.
  EXPECT_EQ(StateOf("Attack"), BUTTONSTATE::None) << "a key never touched releases nothing";
  input.KeyUp("X");
  // The manager's frame step runs in here, before the release is applied, so the RELEASE set
  // afterwards is still there to be read.
  Frame();
  keyboard.ManipulateInputs(states());
  EXPECT_EQ(StateOf("Jump"), BUTTONSTATE::RELEASE);
}
