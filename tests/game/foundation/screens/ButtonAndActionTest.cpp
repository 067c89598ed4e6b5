// ButtonAndAction: one listener and one action, fades that ignore a repeat, reverse from
// the current alpha, and stop a hiding button from taking clicks at once.

#include "engine/core/LogType.h"
#include "game/foundation/screens/ButtonAndAction.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/foundation/screens/UI.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/fixtures/UiDriver.h"

using namespace game;
using engine::RectTransform;
using testing_support::TestWorld;
using testing_support::UiDriver;

namespace {

// Checks a ButtonAndAction with simulated clicks and with fades stepped in frames of 0.05 s. The
// fixture builds a canvas, a panel with a CanvasGroup and a button inside it, and buy ties the
// button and the group together. Show and Hide fade the group's alpha and switch its interactable
// flag, while the fade itself runs on the UI object, so that object must be active for a fade to
// take time. Clicks go through the driver by node name, and the clicks counter tells whether the
// registered action ran.
struct ButtonFixture : ::testing::Test {
  int clicks = 0;
  TestWorld world;
  UiDriver driver{world};
  RectTransform* canvas = driver.MakeCanvas();
  UI* ui = world.engine().CreateGameObject("UI")->AddComponent<UI>();
  RectTransform* panelRect = driver.MakeNode("Panel", canvas, {0, 0}, {400, 200});
  engine::CanvasGroup* group = panelRect->gameObject().AddComponent<engine::CanvasGroup>();
  RectTransform* buttonRect = driver.MakeNode("Buy", panelRect, {0, 0}, {200, 80});
  engine::Image* image = buttonRect->gameObject().AddComponent<engine::Image>();
  engine::Button* button = buttonRect->gameObject().AddComponent<engine::Button>();
  // Declared last because it needs button and group; being destroyed first, it can remove its
  // listener while the button still exists.
  ButtonAndAction buy{button, group};

  void SetUp() override {
    buy.RegisterAction([this] { ++clicks; });
  }
  // Sets directly the state that a finished Hide leaves, without running a fade.
  void StartHidden() {
    group->setAlpha(0);
    group->interactable = false;
  }
  // Frames of 0.05 s.
  void Frames(int n) { world.StepFrames(n, 0.05); }
};

TEST_F(ButtonFixture, OneListenerCallsTheLatestAction) {
  int other = 0;
  buy.RegisterAction([&other] { ++other; });
  // SetUp has registered an action as well, so this is the third. Exactly 10, with clicks at 0,
  // shows that each registration replaces the one before.
  buy.RegisterAction([&other] { other += 10; });
  EXPECT_EQ(button->onClick.Count(), 1u);
  ASSERT_TRUE(driver.Click("Buy"));
  EXPECT_EQ(other, 10);
  EXPECT_EQ(clicks, 0);

  buy.UnregisterAction();
  ASSERT_TRUE(driver.Click("Buy"));
  EXPECT_EQ(other, 10);
  EXPECT_EQ(button->onClick.Count(), 1u);  // the listener stays, doing nothing
  {
    // A second wrapper on the same button brings its own listener, and its destructor takes away
    // just that one: 1, 2, then 1 again.
    ButtonAndAction temporary{button};
    temporary.RegisterAction([] {});
    EXPECT_EQ(button->onClick.Count(), 2u);
  }
  EXPECT_EQ(button->onClick.Count(), 1u);
}

TEST_F(ButtonFixture, ASecondShowDuringTheFadeIsIgnoredAndShowOnAVisibleButtonDoesNothing) {
  StartHidden();
  buy.Show(0.3f);
  EXPECT_TRUE(buy.visibleActionState);
  EXPECT_FALSE(group->interactable);
  Frames(2);
  buy.Show(0.3f);  // would restart the fade if taken
  // Six frames of 0.05 s complete the first fade. A fade restarted at 0.1 s would have run only
  // 0.2 s of its 0.3 s here.
  Frames(4);       // 0.3 s since the first
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
  Frames(1);
  EXPECT_FALSE(buy.visibleActionState);
  EXPECT_TRUE(group->interactable);

  buy.Show(0.3f);
  EXPECT_FALSE(buy.visibleActionState);
  ASSERT_TRUE(driver.Click("Buy"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, AHideDuringAShowFadeFadesFromTheCurrentAlpha) {
  StartHidden();
  buy.Show(0.3f);
  Frames(3);
  ASSERT_NEAR(group->alpha(), 0.5f, 1e-4f);
  // Starts at 0.5 and still takes the full 0.3 s: three frames later alpha is half of that, 0.25,
  // not 0.
  buy.Hide(0.3f);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
  Frames(3);
  EXPECT_NEAR(group->alpha(), 0.25f, 1e-4f);
  Frames(4);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_FALSE(group->interactable);
  EXPECT_FALSE(buy.visibleActionState);
}

TEST_F(ButtonFixture, AHidingButtonTakesNoClicksAndAShowReversesTheHide) {
  buy.Hide(0.3f);
  EXPECT_FALSE(group->interactable);  // at once, not after the fade
  ASSERT_TRUE(driver.Click("Buy"));  // two frames into the fade
  EXPECT_EQ(clicks, 0);
  // Read instead of computed, because Click advances frames itself.
  const float reached = group->alpha();
  EXPECT_LT(reached, 1.0f);
  EXPECT_GT(reached, 0.0f);

  buy.Show(0.3f);
  Frames(1);
  EXPECT_GT(group->alpha(), reached);
  Frames(6);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(group->interactable);
  ASSERT_TRUE(driver.Click("Buy"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, AFadeEndsInItsStateWithoutAFadeHost) {
  // Its host deactivated mid-fade.
  buy.Hide(0.3f);
  Frames(1);
  // Stopping the host cuts the fade short, and the button must then jump to the hidden state, not
  // stay half transparent.
  ui->gameObject().SetActive(false);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_FALSE(buy.visibleActionState);

  // No UI object at all: applied at once.
  world.engine().Destroy(&ui->gameObject());
  // Lets the destruction go through before Show looks for a UI object.
  world.Step();
  buy.Show(0.3f);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(group->interactable);
  EXPECT_TRUE(world.log().Contains(engine::LogType::Warning, "no UI object to run its fade on"));
}

TEST_F(ButtonFixture, WithoutAPanelItActivatesAndWithoutAButtonItDoesNothing) {
  // With no group there is nothing to fade, so the button's own object is switched off and on at
  // once, whatever the duration.
  ButtonAndAction bare{button};
  bare.Hide(0.3f);
  EXPECT_FALSE(buttonRect->gameObject().activeSelf());
  bare.SetIsShow(true);
  EXPECT_TRUE(buttonRect->gameObject().activeSelf());

  // Holds neither button nor group; each call has to return without touching them.
  ButtonAndAction none;
  none.RegisterAction([] {});
  none.Show(0.3f);
  none.Hide(0);
  EXPECT_FALSE(none.visibleActionState);
}

}  // namespace
