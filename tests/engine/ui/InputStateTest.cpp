/*
 * Feeds key and pointer events to InputState and checks what a frame reads back. Events queue up
 * until BeginFrame, which applies them and sets the down and up edges for that one frame, so each
 * test feeds first, begins the frame, then reads. The last test takes the same path through a
 * whole engine, where a world step begins the frame.
 */
#include "engine/ui/InputState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;

namespace {

TEST(InputStateTest, KeysChangeAtTheFrameBoundary) {
  InputState in;
  // One row per frame: what was fed before it, then what the frame reads.
  struct Row {
    std::vector<std::string> fed;  // "+k" down, "-k" up
    bool held, down, up;
  };
  const Row rows[] = {
      {{"+jump"}, true, true, false},
      {{}, true, false, false},
      {{"+jump"}, true, false, false},  // no key repeat
      {{"-jump"}, false, false, true},
      {{"-jump"}, false, false, false},  // up of a key not held
      {{"+jump", "-jump"}, false, true, true},  // a tap inside one frame
  };
  int frame = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE("frame " + std::to_string(++frame));
    for (const std::string& f : r.fed) {
      if (f[0] == '+')
        in.KeyDown(f.substr(1));
      else
        in.KeyUp(f.substr(1));
    }
    // frame is already 1-based here, so rows[frame - 2] is the previous row, and frame 1 has none.
    // Keys just fed must not show yet.
    EXPECT_EQ(in.GetKeyDown("jump"), frame > 1 && rows[frame - 2].down) << "nothing changes before the frame";
    in.BeginFrame();
    EXPECT_EQ(in.GetKey("jump"), r.held);
    EXPECT_EQ(in.GetKeyDown("jump"), r.down);
    EXPECT_EQ(in.GetKeyUp("jump"), r.up);
  }
}

TEST(InputStateTest, FingersExistWhileDownAndThePrimaryIsTheFirst) {
  InputState in;
  in.PointerMove(4, {1, 1});  // a finger that is not down: ignored
  in.PointerDown(1, {10, 10});
  in.PointerDown(2, {20, 20});
  in.PointerMove(2, {25, 20});
  // Two presses and the move of finger 2 make three; the move of finger 4 adds nothing.
  EXPECT_EQ(in.BeginFrame().size(), 3u);
  EXPECT_EQ(in.PressedPointers(), (std::vector<int>{1, 2}));
  EXPECT_TRUE(in.GetPrimaryDown());
  EXPECT_EQ(in.PrimaryPosition(), Vector2(10, 10));

  in.PointerUp(1);
  in.BeginFrame();
  EXPECT_TRUE(in.GetPrimaryUp());
  EXPECT_FALSE(in.HasPointer(1));
  EXPECT_TRUE(in.IsPressed(2));

  in.PointerUp(2);
  // Order matters: finger 2 is released before finger 3 lands, so nothing is held at that press
  // although both fall in one frame.
  in.PointerDown(3, {30, 30});
  in.BeginFrame();
  EXPECT_TRUE(in.GetPrimaryDown()) << "pressed with nothing else held: the new primary";
  EXPECT_EQ(in.PrimaryPosition(), Vector2(30, 30));

  // The mouse hovers before and after its press.
  in.PointerMove(InputState::kMouse, {5, 5});
  in.PointerDown(InputState::kMouse, {6, 6});
  in.PointerUp(InputState::kMouse, {7, 7});
  in.BeginFrame();
  EXPECT_TRUE(in.GetPointerDown(InputState::kMouse));
  EXPECT_TRUE(in.GetPointerUp(InputState::kMouse));
  // Unlike finger 1 after its release, the mouse still exists, at its release position.
  EXPECT_TRUE(in.HasPointer(InputState::kMouse));
  EXPECT_EQ(in.PointerPosition(InputState::kMouse), Vector2(7, 7));
}

TEST(InputStateTest, PollingFacadeReadsTheCurrentEngine) {
  testing_support::TestWorld world;
  EXPECT_FALSE(Input::GetKey("fire")) << "no event system: reads false";
  EventSystem::Install(world.engine()).input().KeyDown("fire");
  world.Step();
  EXPECT_TRUE(Input::GetKeyDown("fire"));
  world.Step();
  EXPECT_FALSE(Input::GetKeyDown("fire"));
  EXPECT_TRUE(Input::GetKey("fire"));
}

}  // namespace
