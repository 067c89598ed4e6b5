// Screens: exact-type lookup, show and hide with and without a timed transition, the
// last request winning, finish callbacks always arriving, back navigation, and screens
// driven by clicks on their buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/foundation/screens/ButtonAndAction.h"
#include "game/foundation/screens/CachedTransitionScreen.h"
#include "game/foundation/screens/UI.h"
#include "game/foundation/screens/UIScreen.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/fixtures/UiDriver.h"

using namespace game;
using engine::RectTransform;
using testing_support::TestWorld;
using testing_support::UiDriver;

namespace {

// Checks how screens are looked up, shown, hidden and linked for going back. A test adds screens
// below UIRoot with AddScreen and then calls MakeRoot, in that order, because the root lists the
// screens it finds when it is created. The UI's show and hide events and the callbacks made by
// Note all write to one trace, so their relative order can be compared. ExpectTrace empties the
// trace after comparing, which makes each check cover only what happened since the one before.
// Timed transitions move on only when the test steps the world.
struct ScreenA : CachedTransitionScreen {
  int becameCurrent = 0;
  void BecomeCurrentScreen() override { ++becameCurrent; }
};
struct ScreenB : CachedTransitionScreen {};
// Derives from ScreenB so that an exact-type lookup can be told from one that accepts subclasses.
struct ScreenC : ScreenB {};

// The name matters: the screens find their buttons with transform().Find and the driver clicks
// them by the same name.
engine::Button* MakeButton(const std::string& name, RectTransform* parent, engine::Vector2 position) {
  RectTransform* rt = RectTransform::Create(name, parent);
  rt->setSizeDelta({200, 80});
  rt->setAnchoredPosition(position);
  rt->gameObject().AddComponent<engine::Image>();
  return rt->gameObject().AddComponent<engine::Button>();
}

// A menu whose "Play" button opens the level screen, which goes back with its "Back".
struct LevelScreen : CachedTransitionScreen {
  ButtonAndAction back;
  void InitButtons() override {
    CachedTransitionScreen::InitButtons();
    // The result of Find is used without a null check, so the "Back" child has to exist before
    // InitButtons runs. The test therefore makes the button before it adds the screen component.
    back.btn = transform().Find("Back")->gameObject().GetComponent<engine::Button>();
    back.RegisterAction([this] { Back(); });
  }
};
struct MenuScreen : CachedTransitionScreen {
  ButtonAndAction play;
  void InitButtons() override {
    CachedTransitionScreen::InitButtons();
    play.btn = transform().Find("Play")->gameObject().GetComponent<engine::Button>();
    // Passing this makes the menu the receiver, which is where the level's Back() returns to. The
    // level screen is looked up at the click, so the root need not exist yet when the buttons are
    // set up.
    play.RegisterAction([this] { UI::GetScreen<LevelScreen>()->Show(this, nullptr); });
  }
};

// trace comes before world so that it is destroyed after it: a screen destroyed during a
// transition still runs its callback, and that callback writes to trace.
struct ScreensFixture : ::testing::Test {
  std::vector<std::string> trace;
  TestWorld world;
  UiDriver driver{world};
  RectTransform* canvas = driver.MakeCanvas();
  UI* ui = world.engine().CreateGameObject("UI")->AddComponent<UI>();
  RectTransform* rootRect = RectTransform::Create("UIRoot", canvas);
  UIScreen* root = nullptr;

  void SetUp() override {
    rootRect->StretchToParent();
    ui->OnShowScreen.Add([this](AbstractScreen* s) { trace.push_back("show " + s->gameObject().name()); });
    ui->OnHideScreen.Add([this](AbstractScreen* s) { trace.push_back("hide " + s->gameObject().name()); });
  }
  // Screens start hidden (inactive) unless `shown`.
  template <class T>
  T* AddScreen(const std::string& name, bool shown = false, float hideTime = 0, RectTransform* parent = nullptr) {
    RectTransform* rt = RectTransform::Create(name, parent ? parent : rootRect, shown);
    rt->StretchToParent();
    T* s = rt->gameObject().AddComponent<T>();
    s->hideTime = hideTime;
    // Marks the screen as shown without a request, so no "show" entry lands in the trace before
    // the test begins.
    if (shown) s->SetIsShow(true);
    return s;
  }
  // The root collects the screens present when it is created.
  void MakeRoot() {
    root = rootRect->gameObject().AddComponent<UIScreen>();
    // UI::GetScreen searches through this pointer and returns null while it is unset.
    ui->ui = root;
  }
  Action Note(std::string what) {
    // Copies the text, since a callback may run many frames after Note has returned.
    return [this, what] { trace.push_back(what); };
  }
  void ExpectTrace(std::vector<std::string> expected) {
    EXPECT_EQ(trace, expected);
    trace.clear();
  }
};

TEST_F(ScreensFixture, LookupIsByExactTypeAmongDirectChildren) {
  EXPECT_EQ(UI::GetScreen<ScreenA>(), nullptr);  // no root yet
  ScreenA* a = AddScreen<ScreenA>("A");
  ScreenC* c = AddScreen<ScreenC>("C");
  RectTransform* panel = RectTransform::Create("Panel", rootRect);
  AddScreen<ScreenB>("Deep", false, 0, panel);
  MakeRoot();

  ASSERT_EQ(root->screens.size(), 2u);  // "Deep" is not a direct child
  EXPECT_EQ(UI::GetScreen<ScreenA>(), a);
  EXPECT_EQ(UI::GetScreen<ScreenC>(), c);
  EXPECT_EQ(UI::GetScreen<ScreenB>(), nullptr);  // only a subclass is registered
  // Both listed screens derive from this type, but neither is exactly of it.
  EXPECT_EQ(UI::GetScreen<CachedTransitionScreen>(), nullptr);
  root->Show<ScreenA>();
  EXPECT_TRUE(a->IsShow());
  ui->ui = nullptr;
  EXPECT_EQ(UI::GetScreen<ScreenA>(), nullptr);
}

TEST_F(ScreensFixture, RequestsWithoutTransitionFinishInsideTheCall) {
  ScreenA* hidden = AddScreen<ScreenA>("Hidden");
  ScreenA* shown = AddScreen<ScreenA>("Shown", true);
  ScreenA* disabled = AddScreen<ScreenA>("Disabled");
  disabled->disableScreen = true;
  ScreenA* timedHidden = AddScreen<ScreenA>("TimedHidden", false, 0.5f);
  MakeRoot();

  struct Case {
    const char* name;
    AnimatedScreen* screen;
    bool show;
    std::vector<std::string> trace;
    bool shownAfter;
  };
  // The order of the cases matters, as they share screens: the second needs the first to have
  // shown Hidden, and the fourth needs the third to have hidden Shown. A repeated show raises its
  // event again, while hiding an inactive screen or showing a disabled one only runs the callback.
  // The last case does not wait its 0.5 s, because there is nothing to hide.
  const Case cases[] = {
      {"show a hidden screen", hidden, true, {"show Hidden", "done"}, true},
      {"show it again", hidden, true, {"show Hidden", "done"}, true},
      {"hide a shown screen", shown, false, {"hide Shown", "done"}, false},
      {"hide an inactive screen", shown, false, {"done"}, false},
      {"show a disabled screen", disabled, true, {"done"}, false},
      {"hide an inactive timed screen", timedHidden, false, {"done"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.show ? c.screen->Show(Note("done")) : c.screen->Hide(Note("done"));
    // No frame is stepped between the request and this check, so an entry that came later would be
    // missed here.
    ExpectTrace(c.trace);
    EXPECT_EQ(c.screen->IsShow(), c.shownAfter);
    EXPECT_EQ(c.screen->gameObject().activeSelf(), c.shownAfter);
  }
}

TEST_F(ScreensFixture, TimedTransitionFadesAndFinishesAfterHideTime) {
  ScreenA* a = AddScreen<ScreenA>("A", false, 0.5f);
  auto* group = a->gameObject().AddComponent<engine::CanvasGroup>();
  MakeRoot();

  a->Show(Note("shown"));
  EXPECT_TRUE(a->gameObject().activeSelf());  // active at once
  EXPECT_EQ(group->alpha(), 0.0f);
  ExpectTrace({"show A"});
  world.StepSeconds(0.25, 0.05);
  // Half of 0.5 s gives alpha 0.5. One frame is worth 0.05 / 0.5 = 0.1, so the tolerance of 0.11
  // allows for being one frame off.
  EXPECT_NEAR(group->alpha(), 0.5f, 0.11f);
  EXPECT_TRUE(trace.empty());
  // Brings the total to 0.55 s, one frame beyond the hide time, which serves for showing as well.
  world.StepSeconds(0.3, 0.05);
  ExpectTrace({"shown"});
  EXPECT_EQ(group->alpha(), 1.0f);

  a->Hide(Note("hidden"));
  ExpectTrace({"hide A"});
  world.StepSeconds(0.4, 0.05);
  EXPECT_TRUE(a->gameObject().activeSelf());  // deactivated only when the time is up
  world.StepSeconds(0.15, 0.05);
  ExpectTrace({"hidden"});
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_FALSE(a->IsShow());
}

TEST_F(ScreensFixture, TheLastRequestWinsAndEveryCallbackArrivesOnce) {
  ScreenA* a = AddScreen<ScreenA>("A", true, 0.5f);
  auto* group = a->gameObject().AddComponent<engine::CanvasGroup>();
  MakeRoot();

  // A show during a pending hide: the hide is cancelled (its callback runs then) and the
  // screen fades back in from where it was.
  a->Hide(Note("hide 1"));
  world.StepSeconds(0.2, 0.05);
  const float reached = group->alpha();
  EXPECT_LT(reached, 1.0f);
  a->Show(Note("show 1"));
  // "hide 1" arrives inside the Show call, after the show event; "show 1" has to wait for its own
  // fade.
  ExpectTrace({"hide A", "show A", "hide 1"});
  world.StepSeconds(0.6, 0.05);
  ExpectTrace({"show 1"});
  EXPECT_TRUE(a->IsShow());
  EXPECT_TRUE(a->gameObject().activeSelf());
  EXPECT_EQ(group->alpha(), 1.0f);

  // Two hides: one deactivation; a show right after it is not undone by the second.
  a->Hide(Note("hide 2"));
  world.StepSeconds(0.2, 0.05);
  a->Hide(Note("hide 3"));
  ExpectTrace({"hide A", "hide A"});
  // Makes 0.55 s since "hide 2" but only 0.35 s since "hide 3". Both callbacks arriving now shows
  // that the second hide joined the running one and did not restart its 0.5 s. The hide event was
  // still raised for each request.
  world.StepSeconds(0.35, 0.05);
  ExpectTrace({"hide 2", "hide 3"});
  EXPECT_FALSE(a->gameObject().activeSelf());
  a->Show(Note("show 2"));
  // Long enough to reveal a leftover second hide, which would have been due 0.15 s after this
  // show.
  world.StepSeconds(1.0, 0.05);
  ExpectTrace({"show A", "show 2"});
  EXPECT_TRUE(a->gameObject().activeSelf());

  // A hide during a pending show ends hidden.
  a->Hide();
  world.StepSeconds(0.6, 0.05);
  a->Show(Note("show 3"));
  world.StepSeconds(0.1, 0.05);
  a->Hide(Note("hide 4"));
  world.StepSeconds(0.6, 0.05);
  // The first "hide A" has no callback entry because that Hide was given none. "show 3" follows
  // the last hide event, since the new hide cancels the pending show and thereby runs its
  // callback.
  ExpectTrace({"hide A", "show A", "hide A", "show 3", "hide 4"});
  EXPECT_FALSE(a->IsShow());
  EXPECT_FALSE(a->gameObject().activeSelf());
}

TEST_F(ScreensFixture, CallbacksArriveWhenAScreenIsDeactivatedOrDestroyedMidTransition) {
  ScreenA* hiding = AddScreen<ScreenA>("Hiding", true, 0.5f);
  ScreenA* showing = AddScreen<ScreenA>("Showing", false, 0.5f);
  MakeRoot();
  hiding->Hide(Note("hidden"));
  showing->Show(Note("shown"));
  // Drops the two request events, so the next check sees only what the deactivation causes.
  trace.clear();

  // Deactivating the parent ends both transitions at once, each in its target state, and their
  // callbacks run without a frame being stepped.
  rootRect->gameObject().SetActive(false);
  ExpectTrace({"hidden", "shown"});
  EXPECT_FALSE(hiding->IsShow());
  // activeSelf is the object's own flag, so false means the hide was carried through and not
  // merely that the parent is off.
  EXPECT_FALSE(hiding->gameObject().activeSelf());
  EXPECT_TRUE(showing->IsShow());

  rootRect->gameObject().SetActive(true);
  showing->Hide(Note("gone"));
  world.engine().Destroy(&showing->gameObject());
  world.Step();
  ExpectTrace({"hide Showing", "gone"});
  // Runs past the 0.5 s hide time to make sure the destroyed screen's callback does not come a
  // second time.
  world.StepSeconds(1.0);
  EXPECT_TRUE(trace.empty());
}

TEST_F(ScreensFixture, BackReturnsToTheReceiver) {
  ScreenA* a = AddScreen<ScreenA>("A");
  ScreenB* b = AddScreen<ScreenB>("B", true);
  ScreenB* lone = AddScreen<ScreenB>("Lone", true);
  MakeRoot();

  lone->Back(Note("lone back"));  // no receiver: only hides, the action is not called
  ExpectTrace({"hide Lone"});
  EXPECT_FALSE(lone->IsShow());

  b->receiverScreen = a;
  b->Back(Note("back"));
  EXPECT_TRUE(a->IsShow());
  // Going back also sets the link the other way, so a Back on A would now return to B.
  EXPECT_EQ(a->receiverScreen.Get(), b);
  EXPECT_EQ(root->CurrentScreen(), a);
  EXPECT_EQ(a->becameCurrent, 1);
  EXPECT_FALSE(b->IsShow());
  EXPECT_FALSE(b->gameObject().activeSelf());
  ExpectTrace({"hide B", "show A", "back"});  // B's own Hide finds it inactive already
}

TEST_F(ScreensFixture, HideAllGoesInListOrder) {
  AddScreen<ScreenA>("A", true);
  AddScreen<ScreenB>("B");
  AddScreen<ScreenC>("C", true);
  MakeRoot();
  UI::HideAll();
  // B was never shown, so hiding it raises no event and leaves no entry.
  ExpectTrace({"hide A", "hide C"});
}

TEST_F(ScreensFixture, ButtonsClickedByNameMoveBetweenScreens) {
  RectTransform* menuRect = RectTransform::Create("Menu", rootRect);
  menuRect->StretchToParent();
  MakeButton("Play", menuRect, {0, 0});
  auto* menu = menuRect->gameObject().AddComponent<MenuScreen>();
  menu->SetIsShow(true);
  RectTransform* levelRect = RectTransform::Create("Level", rootRect, false);
  levelRect->StretchToParent();
  MakeButton("Back", levelRect, {300, 0});
  levelRect->gameObject().AddComponent<LevelScreen>();
  MakeRoot();
  world.Step();

  ASSERT_TRUE(driver.Click("Play"));
  auto* level = UI::GetScreen<LevelScreen>();
  EXPECT_TRUE(level->IsShow());
  EXPECT_FALSE(menu->IsShow());
  // Set by the click on "Play"; the click on "Back" below depends on it.
  EXPECT_EQ(level->receiverScreen.Get(), menu);
  ExpectTrace({"hide Menu", "show Level"});

  ASSERT_TRUE(driver.Click("Back"));
  EXPECT_TRUE(menu->IsShow());
  EXPECT_FALSE(level->IsShow());
  EXPECT_EQ(root->CurrentScreen(), menu);
}

TEST_F(ScreensFixture, AnAnimatorGivesTheParameterAndTheHideTime) {
  // Two states with different lengths let the test tell which one is read: hideClip names "Close",
  // so hideTime must become 0.4 and not the 1 of "Idle".
  auto preset = engine::AnimatorPreset::FromText(
      R"({"parameters": [{"name": "visible", "type": "bool"}],
          "states": [{"name": "Idle", "length": 1}, {"name": "Close", "length": 0.4}]})",
      "screen", "screen.json");
  RectTransform* rt = RectTransform::Create("Animated", rootRect, false);
  auto* animator = rt->gameObject().AddComponent<engine::Animator>(preset);
  auto* s = rt->gameObject().AddComponent<ScreenA>();
  // Can still be set after AddComponent because the object was created inactive, and the animator
  // is read only on the first activation.
  s->hideClip = "Close";
  MakeRoot();

  s->Show(Note("shown"));  // first activation: UIAwake reads the animator
  EXPECT_EQ(s->showParameter, "visible");
  EXPECT_FLOAT_EQ(s->hideTime, 0.4f);
  EXPECT_TRUE(animator->GetBool("visible"));
  // Passes the 0.4 s taken from the clip; with no hide time the callback would have come inside
  // Show.
  world.StepSeconds(0.45, 0.05);
  ExpectTrace({"show Animated", "shown"});
  s->Hide();
  // The parameter drops within the Hide call, so the closing animation can play during the hide
  // time.
  EXPECT_FALSE(animator->GetBool("visible"));
}

}  // namespace
