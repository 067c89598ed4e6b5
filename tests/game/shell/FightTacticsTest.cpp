// The scripted player's fingers and taps, on a bare canvas: presses reach the widget through
// the event system, and no tap leaves its finger down.

#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "game/shell/FightTactics.h"
#include "game/shell/ScriptedTouch.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/fixtures/UiDriver.h"

namespace {

using Finger = game::ScriptedTouch::Finger;

// Counts the presses and releases a widget gets.
class PressCounter : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  void OnPointerDown(engine::PointerEventData&) override { ++downs; }
  void OnPointerUp(engine::PointerEventData&) override { ++ups; }
  int downs = 0;
  int ups = 0;
};

class FightTacticsTest : public ::testing::Test {
 protected:
  FightTacticsTest() : ui(world), touch(world.engine()) {
    canvas = ui.MakeCanvas();
    button = ui.MakeNode("AttackButton", canvas, {300, -200}, {200, 200});
    button->gameObject().AddComponent<engine::Image>();
    counter = button->gameObject().AddComponent<PressCounter>();
    world.Step();
  }
  testing_support::TestWorld world;
  testing_support::UiDriver ui;
  game::ScriptedTouch touch;
  engine::RectTransform* canvas = nullptr;
  engine::RectTransform* button = nullptr;
  PressCounter* counter = nullptr;
};

TEST_F(FightTacticsTest, ATapPressesAndReleasesTheWidgetThroughTheEventSystem) {
  game::ButtonTap tap;
  int frames = 0;
  while (tap.Step(touch, touch.Find("AttackButton"))) {
    world.Step();
    ++frames;
  }
  world.Step();
  EXPECT_EQ(frames, 5);  // down for three frames, up for three (the last step ends it)
  EXPECT_EQ(counter->downs, 1);
  EXPECT_EQ(counter->ups, 1);
  EXPECT_FALSE(touch.IsDown(Finger::RightThumb));
}

TEST_F(FightTacticsTest, ATapCutShortAtAnyPointLeavesNoFingerDown) {
  for (int steps = 1; steps <= 6; ++steps) {
    game::ButtonTap tap;
    for (int i = 0; i < steps; ++i) {
      tap.Step(touch, button);
      world.Step();
    }
    tap.Cancel(touch);
    world.Step();
    EXPECT_FALSE(touch.IsDown(Finger::RightThumb)) << "cut after " << steps << " steps";
    EXPECT_EQ(counter->downs, counter->ups) << "cut after " << steps << " steps";
  }
}

TEST_F(FightTacticsTest, ACoveredOrHiddenWidgetIsNotPressed) {
  engine::RectTransform* cover = ui.MakeNode("Cover", ui.MakeCanvas("Top", 10), {0, 0}, {4000, 4000});
  cover->gameObject().AddComponent<engine::Image>();
  world.Step();
  EXPECT_FALSE(touch.Reachable(button));
  EXPECT_FALSE(touch.Down(Finger::RightThumb, button));
  cover->gameObject().SetActive(false);
  button->gameObject().SetActive(false);
  world.Step();
  EXPECT_EQ(touch.Find("AttackButton"), nullptr);
  EXPECT_FALSE(touch.Down(Finger::RightThumb, button));
  button->gameObject().SetActive(true);
  world.Step();
  EXPECT_TRUE(touch.Down(Finger::RightThumb, button));
  world.Step();
  EXPECT_EQ(counter->downs, 1);
}

}  // namespace
