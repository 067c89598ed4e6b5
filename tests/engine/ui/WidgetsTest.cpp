/*
 * Drives images, sliders, buttons, toggles, a joystick and a scroll view through simulated
 * pointers, then checks their values, their visuals and the notifications they send. The fixture
 * owns the world, one canvas and the lists that callbacks write to; ScrollRectTest adds a scroll
 * view on top of it. Pointer positions are screen pixels, and a widget at the canvas origin is
 * centred on (960, 540). Pointers are told apart by id, so a press, its moves and its release have
 * to use the same one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiDrawList.h"
#include "tests/fixtures/UiDriver.h"

using namespace engine;
using testing_support::TestWorld;
using testing_support::UiDriver;

namespace {

class WidgetsTest : public ::testing::Test {
 protected:
  // Declared ahead of the world, and so destroyed after it: callbacks held by widgets in the world
  // write to these lists.
  std::vector<std::string> events;
  std::vector<float> values;
  TestWorld world;
  UiDriver ui{world};
  // Built through ui, so it has to be declared after it.
  RectTransform* canvas = ui.MakeCanvas();

  RectTransform* MakeImage(const std::string& name, RectTransform* parent, Vector2 pos, Vector2 size) {
    RectTransform* rt = ui.MakeNode(name, parent, pos, size);
    rt->gameObject().AddComponent<Image>();
    return rt;
  }
  Toggle* MakeToggle(const std::string& name, Vector2 pos, ToggleGroup* group) {
    RectTransform* rt = MakeImage(name, canvas, pos, {100, 100});
    auto* t = rt->gameObject().AddComponent<Toggle>();
    // The mark is a separate child image, and the toggle shows or hides it to match its state.
    t->graphic = MakeImage(name + "Mark", rt, {0, 0}, {50, 50})->gameObject().GetComponent<Image>();
    t->setGroup(group);
    // Attached after the toggle has joined its group, so the list holds just the changes that come
    // later.
    t->onValueChanged.Add([this, name](bool on) { events.push_back(name + (on ? " on" : " off")); });
    return t;
  }
};

TEST_F(WidgetsTest, ImageFillAmountIsClamped) {
  auto* image = MakeImage("Bar", canvas, {0, 0}, {200, 20})->gameObject().GetComponent<Image>();
  image->type = Image::Type::Filled;
  struct Case {
    float in, out;
  };
  // Values outside 0 to 1 are pulled to the nearer end. NaN compares false with everything, so a
  // plain pair of comparisons could let it through; it has to become 0.
  for (Case c : {Case{-0.5f, 0.0f}, Case{0.0f, 0.0f}, Case{0.3f, 0.3f}, Case{1.0f, 1.0f}, Case{2.0f, 1.0f},
                 Case{std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
    image->setFillAmount(c.in);
    EXPECT_EQ(image->fillAmount(), c.out) << "in " << c.in;
  }
  image->setFillAmount(0.25f);
  image->fillOrigin = 1;
  // The bar runs from -100 to 100. A quarter of 200 is 50, and origin 1 fills from the right end,
  // which gives 50 to 100.
  Rect filled = image->FilledRect();
  EXPECT_FLOAT_EQ(filled.xMin(), 50.0f);
  EXPECT_FLOAT_EQ(filled.width, 50.0f);
}

TEST_F(WidgetsTest, DrawListCarriesWhatTheRendererNeeds) {
  RectTransform* panel = ui.MakeNode("Panel", canvas, {0, 0}, {400, 400});
  panel->gameObject().AddComponent<CanvasGroup>()->setAlpha(0.5f);
  auto* icon = MakeImage("Icon", panel, {100, 0}, {50, 50})->gameObject().GetComponent<Image>();
  icon->sprite = "coin";
  icon->color = Color(1, 0, 0, 0.8f);
  auto* hidden = MakeImage("Hidden", panel, {0, 0}, {50, 50})->gameObject().GetComponent<Image>();
  // A disabled image yields no item, and neither does the panel, which has no graphic; that leaves
  // the icon alone in the list.
  hidden->setEnabled(false);

  std::vector<UiDrawItem> items = UiDrawList::Collect();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].graphic, icon);
  auto same = [](Rect a, Rect b) {
    return Vector2::Approximately(a.min(), b.min(), 1e-3f) && Vector2::Approximately(a.max(), b.max(), 1e-3f);
  };
  EXPECT_TRUE(same(items[0].screenRect, Rect(960 + 75, 540 - 25, 50, 50)));
  // Canvas and screen rects agree here because the canvas scale is 1 at this screen size.
  EXPECT_TRUE(same(items[0].canvasRect, Rect(960 + 75, 540 - 25, 50, 50)));
  EXPECT_FLOAT_EQ(items[0].color.a, 0.4f) << "colour alpha x canvas-group alpha";
  EXPECT_FALSE(items[0].clipped);
}

TEST_F(WidgetsTest, SliderClampsRoundsAndFollowsThePointer) {
  RectTransform* rt = MakeImage("Volume", canvas, {0, 0}, {400, 40});
  auto* slider = rt->gameObject().AddComponent<Slider>();
  RectTransform* fill = MakeImage("Fill", rt, {0, 0}, {0, 0});
  slider->fillRect = fill;
  slider->onValueChanged.Add([this](float v) { values.push_back(v); });

  slider->setValue(0.5f);
  slider->setValue(0.5f);
  slider->setValue(3.0f);
  slider->SetValueWithoutNotify(0.2f);
  // Setting 0.5 a second time changes nothing and sends nothing, 3.0 is clamped to 1 before it is
  // sent, and the quiet setter sends nothing while still moving the fill.
  EXPECT_EQ(values, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.2f);

  slider->setMaxValue(10.0f);
  slider->setWholeNumbers(true);
  // Switching to whole numbers rounds the value already held, so 0.2 becomes 0.
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  // The slider is 400 wide, so 100 right of its centre is (200 + 100) / 400 = 0.75, or 7.5 on a
  // range of 0 to 10.
  ui.Press("Volume", 0, {100, 0});  // three quarters along
  EXPECT_FLOAT_EQ(slider->value(), 8.0f) << "7.5 rounded";
  // 40 pixels in from the left end is 40 / 400 = 0.1, which gives 1.
  ui.MoveTo(0, Vector2(960 - 200 + 40, 540));
  ui.Release(0);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.1f);
}

// The state is worked out from the pointers as a group: any finger still holding means Pressed,
// then any pointer over the button means Highlighted, and Normal is left when there is neither.
TEST_F(WidgetsTest, ButtonStateFollowsEveryPointer) {
  auto* image = MakeImage("Fire", canvas, {0, 0}, {200, 100})->gameObject().GetComponent<Image>();
  auto* button = image->gameObject().AddComponent<Button>();
  using S = Selectable::SelectionState;
  const int mouse = InputState::kMouse;

  ui.MoveTo(mouse, {960, 540});
  EXPECT_EQ(button->currentSelectionState(), S::Highlighted);
  EXPECT_EQ(image->tint, button->colors.highlightedColor);
  ui.Press("Fire", 1);
  EXPECT_EQ(button->currentSelectionState(), S::Pressed);
  ui.Press("Fire", 2, {50, 0});
  ui.Release(2);
  EXPECT_EQ(button->currentSelectionState(), S::Pressed) << "finger 1 still holds it";
  ui.Release(1);
  EXPECT_EQ(button->currentSelectionState(), S::Highlighted) << "the mouse is still over it";
  // The button spans 860 to 1060 across, so the screen's corner is well away from it.
  ui.MoveTo(mouse, {0, 0});
  EXPECT_EQ(button->currentSelectionState(), S::Normal);
  EXPECT_EQ(image->tint, Color::white());
  button->setInteractable(false);
  EXPECT_EQ(image->tint, button->colors.disabledColor);
  EXPECT_EQ(image->color, Color::white()) << "the game's colour is left alone";
}

TEST_F(WidgetsTest, ToggleGroupKeepsOneOn) {
  auto* group = canvas->gameObject().AddComponent<ToggleGroup>();
  Toggle* easy = MakeToggle("Easy", {-200, 0}, group);
  Toggle* hard = MakeToggle("Hard", {200, 0}, group);

  ui.Click("Easy");
  ui.Click("Hard");
  // The group turns the old toggle off before the new one announces itself, so a listener never
  // hears of two being on.
  EXPECT_EQ(events, (std::vector<std::string>{"Easy on", "Easy off", "Hard on"}));
  EXPECT_FALSE(easy->isOn());
  EXPECT_FALSE(ui.Find("EasyMark")->GetComponent<Image>()->enabled());
  EXPECT_TRUE(ui.Find("HardMark")->GetComponent<Image>()->enabled());

  events.clear();
  // Clicking the toggle that is on asks to turn it off. The group refuses, as it does for the
  // direct call below, and a refused change sends no event.
  ui.Click("Hard");
  hard->setIsOn(false);
  EXPECT_TRUE(hard->isOn()) << "the only one on stays on";
  EXPECT_TRUE(events.empty());

  // With this set, the same click goes through and the group may be left with none on.
  group->allowSwitchOff = true;
  ui.Click("Hard");
  EXPECT_FALSE(group->AnyTogglesOn());
  EXPECT_EQ(events, (std::vector<std::string>{"Hard off"}));
}

TEST_F(WidgetsTest, JoystickDirectionDeadZoneAndRelease) {
  RectTransform* rt = MakeImage("Stick", canvas, {0, 0}, {200, 200});
  auto* stick = rt->gameObject().AddComponent<Joystick>();
  RectTransform* handle = MakeImage("Handle", rt, {0, 0}, {60, 60});
  stick->handle = handle;
  stick->deadZone = 0.2f;
  const Vector2 c(960, 540);

  struct Case {
    Vector2 offset, direction;
  };
  ui.Press("Stick", 3);
  // The stick's radius is half its width, 100, so an offset of 50 gives 0.5. (300, 400) is 500
  // long and is cut to length 1, giving (0.6, 0.8). (10, 10) has length 0.14, inside the dead zone
  // of 0.2, and reads as zero.
  for (Case k : {Case{{50, 0}, {0.5f, 0}}, Case{{0, -100}, {0, -1}}, Case{{300, 400}, {0.6f, 0.8f}},
                 Case{{10, 10}, {0, 0}}}) {
    ui.MoveTo(3, c + k.offset);
    EXPECT_TRUE(Vector2::Approximately(stick->direction(), k.direction, 1e-4f))
        << k.offset.x << "," << k.offset.y;
  }
  ui.MoveTo(3, c + Vector2(-100, 0));
  EXPECT_TRUE(Vector2::Approximately(handle->anchoredPosition(), {-100, 0}, 1e-3f));

  // A made-up pointer-up (a screen hiding its controls) recentres it.
  PointerEventData forced;
  // The event data is left at its defaults and does not name finger 3, so the stick has to let go
  // whichever pointer it is given.
  stick->OnPointerUp(forced);
  EXPECT_EQ(stick->direction(), Vector2::zero());
  EXPECT_EQ(handle->anchoredPosition(), Vector2::zero());
  ui.MoveTo(3, c + Vector2(50, 0));
  EXPECT_EQ(stick->direction(), Vector2::zero()) << "the old finger no longer steers";
  ui.Release(3);
}

class ScrollRectTest : public WidgetsTest {
 protected:
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  std::vector<Vector2> positions;

  // gtest calls this after the fixture is constructed, so canvas is ready to use.
  void SetUp() override {
    RectTransform* view = MakeImage("View", canvas, {0, 0}, {400, 300});
    content = ui.MakeNode("Content", view, {0, 0}, {400, 1200});
    content->SetAnchors({0, 1}, {1, 1});
    content->setPivot({0.5f, 1});
    // The anchors now span the view's width, so a width delta of 0 means as wide as the view; the
    // 400 given at creation would be added to the view's own 400.
    content->setSizeDelta({0, 1200});
    // With the pivot on the top edge, y = 0 lines up the two tops. Scrolling down raises y, up to
    // 1200 - 300 = 900.
    content->setAnchoredPosition({0, 0});
    scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->onValueChanged.Add([this](Vector2 n) { positions.push_back(n); });
  }
};

TEST_F(ScrollRectTest, NormalizedPositionReadsAndMoves) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "top of the content at the top of the view";
  scroll->setVerticalNormalizedPosition(0.0f);
  // Position 1 is the top and 0 the bottom, so y is (1 - n) x 900: 900 for 0 and 450 for 0.5.
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 900.0f);
  scroll->setVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 450.0f);
  ASSERT_EQ(positions.size(), 2u);
  EXPECT_FLOAT_EQ(positions[1].y, 0.5f);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEnds) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  // Without inertia the content stays where the pointer leaves it, so the exact values below hold.
  scroll->inertia = false;
  ui.MoveTo(InputState::kMouse, {960, 540});
  ui.input().Scroll(InputState::kMouse, {0, -50});  // wheel down: content moves up
  world.Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 50.0f);
  // From 50 this would reach -50, and it stops at 0.
  ui.input().Scroll(InputState::kMouse, {0, 100});
  world.Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
  ui.Drag("View", {0, 0}, {0, -200});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0.0f);
  ui.Drag("View", {0, 0}, {0, 2000});
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 900.0f);
}

TEST_F(ScrollRectTest, InertiaCarriesOnAndElasticSpringsBack) {
  // The finger travels upward in several moves, which gives the scroll view a speed to carry on
  // with after the release.
  ui.Drag("View", {0, -100}, {0, 100}, 4);
  float released = content->anchoredPosition().y;
  EXPECT_GT(scroll->velocity.y, 0.0f);
  world.StepFrames(5);
  EXPECT_GT(content->anchoredPosition().y, released) << "keeps moving after the finger left";
  // Long enough for the speed to reach exactly zero and not merely become small, so that no
  // leftover motion enters the next part.
  world.StepSeconds(5);
  EXPECT_EQ(scroll->velocity, Vector2::zero());

  // Pulled past the top, it comes back to the edge.
  scroll->setVerticalNormalizedPosition(1.0f);
  ui.Drag("View", {0, 0}, {0, -150}, 3);
  EXPECT_LT(content->anchoredPosition().y, 0.0f);
  EXPECT_GT(content->anchoredPosition().y, -150.0f) << "rubber band: less than the finger moved";
  world.StepSeconds(2);
  EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3f);
  // The spring's own movement is reported too, so the last notification has to say that the
  // content is back at the top.
  EXPECT_NEAR(positions.back().y, 1.0f, 1e-5f);
}

}  // namespace
