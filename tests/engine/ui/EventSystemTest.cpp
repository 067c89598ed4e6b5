/*
 * Feeds pointer input to small widget trees and checks which components get which events, in what
 * order. Most tests build images, buttons and probes on the fixture's canvas, press, move and
 * release pointers through the UiDriver, then compare click counters or the log the probes write
 * to. That log is shared by the probes of a test and is emptied by Take(), so each comparison
 * covers what happened since the previous one. Two tests go below this level: one sends events
 * straight to components, and the last compares the raycasts with a plain reference that tests
 * each graphic alone.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "tests/fixtures/UiDriver.h"

using namespace engine;
using testing_support::TestWorld;
using testing_support::UiDriver;

namespace {

// Records every pointer event it receives as "name:event:pointer".
class Probe : public Component,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler {
 public:
  // The log is not owned. It belongs to the fixture, which declares it ahead of the world so that
  // it outlives the components writing to it.
  explicit Probe(std::vector<std::string>* log) : _log(log) {}
  void OnPointerEnter(PointerEventData& d) override { Note("enter", d); }
  void OnPointerExit(PointerEventData& d) override { Note("exit", d); }
  void OnPointerDown(PointerEventData& d) override { Note("down", d); }
  void OnPointerUp(PointerEventData& d) override { Note("up", d); }
  void OnPointerClick(PointerEventData& d) override { Note("click", d); }

 protected:
  void Note(const char* what, PointerEventData& d) {
    // For example, a finger 0 pressed on Ok gives "Ok:down:0"; the mouse shows up as pointer -1.
    _log->push_back(GetName() + ":" + what + ":" + std::to_string(d.pointerId));
  }

 private:
  std::vector<std::string>* _log;
};

// A probe that can also be dragged.
class DragProbe : public Probe, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  using Probe::Probe;
  void OnBeginDrag(PointerEventData& d) override { Note("begin", d); }
  // Implemented so that the object takes drags, but not logged: the log then holds one begin and
  // one end, however many moves lie between.
  void OnDrag(PointerEventData&) override {}
  void OnEndDrag(PointerEventData& d) override { Note("end", d); }
};

// A probe that hides itself when pressed (a screen's button that closes the screen).
class HidingProbe : public Probe {
 public:
  using Probe::Probe;
  // Logs first and then hides its own object from inside the handler, so the event system has to
  // carry on with a press whose target has just become inactive.
  void OnPointerDown(PointerEventData& d) override {
    Probe::OnPointerDown(d);
    gameObject().SetActive(false);
  }
};

using Log = std::vector<std::string>;

// The order of the members matters: ui drives world, canvas is made through ui, and log has to be
// there before any probe writes to it.
class EventSystemTest : public ::testing::Test {
 protected:
  Log log;
  int clicks = 0;
  int backClicks = 0;
  TestWorld world;
  UiDriver ui{world};
  RectTransform* canvas = ui.MakeCanvas();

  // Canvas units are screen pixels at the default 1920 x 1080; the centre is (960, 540).
  static Vector2 Screen(Vector2 fromCentre) { return Vector2(960, 540) + fromCentre; }

  // The Image is what pointers hit. A node from MakeNode alone has no graphic, so it groups its
  // children without catching anything itself.
  RectTransform* MakeImage(const std::string& name, RectTransform* parent, Vector2 pos, Vector2 size) {
    RectTransform* rt = ui.MakeNode(name, parent, pos, size);
    rt->gameObject().AddComponent<Image>();
    return rt;
  }
  Button* MakeButton(const std::string& name, RectTransform* parent, Vector2 pos = {0, 0}, Vector2 size = {200, 100}) {
    return MakeImage(name, parent, pos, size)->gameObject().AddComponent<Button>();
  }
  Probe* MakeProbe(const std::string& name, RectTransform* parent, Vector2 pos = {0, 0}, Vector2 size = {200, 100}) {
    return MakeImage(name, parent, pos, size)->gameObject().AddComponent<Probe>(&log);
  }
  // Swapping with an empty log returns the events so far and leaves the fixture's log empty for
  // the next stretch of the test.
  Log Take() {
    Log out;
    out.swap(log);
    return out;
  }
};

TEST_F(EventSystemTest, ClickByNameOrPathRaisesOnClickOnce) {
  RectTransform* panel = ui.MakeNode("Panel", canvas, {0, 0}, {600, 400});
  MakeButton("Play", panel)->onClick.Add([this] { ++clicks; });

  EXPECT_TRUE(ui.Click("Play"));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(ui.Click("Canvas/Panel/Play"));
  EXPECT_EQ(clicks, 2);
  // Click on an unknown name adds a test failure of its own. The macro expects that failure, so
  // this line passes when it is raised with this text.
  EXPECT_NONFATAL_FAILURE(ui.Click("Panel/Nothing"), "no widget named \"Panel/Nothing\"");
}

TEST_F(EventSystemTest, JoystickAndButtonHeldByTwoPointersAtOnce) {
  RectTransform* stickRect = MakeImage("Stick", canvas, {-600, -300}, {300, 300});
  auto* stick = stickRect->gameObject().AddComponent<Joystick>();
  MakeProbe("Skill", canvas, {600, -300});

  ASSERT_TRUE(ui.Press("Stick", 1));
  // The stick is 300 px wide, so 75 px from its centre is half of the 150 px to its edge, which
  // gives a direction of 0.5.
  ui.MoveTo(1, Screen({-600 + 75, -300}));
  EXPECT_TRUE(Vector2::Approximately(stick->direction(), {0.5f, 0.0f}));

  ASSERT_TRUE(ui.Press("Skill", 2));
  ui.Release(2);
  // A finger has no hover before it lands or after it lifts, so its enter comes just before the
  // down and its exit after the click.
  EXPECT_EQ(Take(), (Log{"Skill:enter:2", "Skill:down:2", "Skill:up:2", "Skill:click:2", "Skill:exit:2"}));
  EXPECT_TRUE(stick->isHeld());
  EXPECT_TRUE(Vector2::Approximately(stick->direction(), {0.5f, 0.0f}));

  ui.Release(1);
  EXPECT_FALSE(stick->isHeld());
  EXPECT_EQ(stick->direction(), Vector2::zero());
  // Skill had its events taken above; an entry here would mean that lifting the finger on the
  // stick had also reached the other widget.
  EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, EnterAndExitPairPerObjectDeepestFirst) {
  // Panel covers 800 x 200 around the centre, so y = 400 lies outside it, while A and B lie inside
  // it side by side.
  MakeProbe("Panel", canvas, {0, 0}, {800, 200});
  RectTransform* panel = ui.Find("Panel")->GetComponent<RectTransform>();
  MakeProbe("A", panel, {-200, 0});
  MakeProbe("B", panel, {200, 0});
  const int mouse = InputState::kMouse;

  ui.MoveTo(mouse, Screen({0, 400}));
  EXPECT_TRUE(Take().empty());
  ui.MoveTo(mouse, Screen({-200, 0}));
  EXPECT_EQ(Take(), (Log{"A:enter:-1", "Panel:enter:-1"}));
  // Panel gets neither an exit nor an enter here, because the pointer is still over one of its
  // children.
  ui.MoveTo(mouse, Screen({200, 0}));
  EXPECT_EQ(Take(), (Log{"A:exit:-1", "B:enter:-1"}));
  ui.MoveTo(mouse, Screen({0, 400}));
  EXPECT_EQ(Take(), (Log{"B:exit:-1", "Panel:exit:-1"}));
}

TEST_F(EventSystemTest, DragBeginsOnlyPastTheThreshold) {
  // 600 px wide, so even the longest move, 30 px from the centre, stays on the widget and distance
  // alone decides whether a drag begins.
  MakeImage("Area", canvas, {0, 0}, {600, 600})->gameObject().AddComponent<DragProbe>(&log);
  struct Case {
    int threshold;
    float distance;
    bool drags;
  };
  // Reaching the threshold is enough: 10 px drags at a threshold of 10 and 9 px does not. With a
  // threshold of 0, a move of one pixel already counts.
  for (Case c : {Case{10, 9, false}, Case{10, 10, true}, Case{30, 20, false}, Case{30, 30, true}, Case{0, 1, true}}) {
    SCOPED_TRACE("threshold " + std::to_string(c.threshold) + ", distance " + std::to_string(c.distance));
    ui.events().setPixelDragThreshold(c.threshold);
    ui.Press("Area");
    ui.MoveTo(0, Screen({c.distance, 0}));
    ui.Release(0);
    Log got = Take();
    bool began = std::find(got.begin(), got.end(), "Area:begin:0") != got.end();
    bool ended = std::find(got.begin(), got.end(), "Area:end:0") != got.end();
    EXPECT_EQ(began, c.drags);
    // The end is checked like the begin: a press that stayed below the threshold must not send an
    // end for a drag that did not start.
    EXPECT_EQ(ended, c.drags);
  }
}

TEST_F(EventSystemTest, ReleasedElsewhereGivesNoClickButTheUpStillArrives) {
  // The probe and the button sit on the same object and both are sent its events, so the log and
  // the click counter describe the same press.
  MakeProbe("Ok", canvas)->gameObject().AddComponent<Button>()->onClick.Add([this] { ++clicks; });

  ui.Press("Ok");
  // Ok reaches 100 px to each side and 50 px up and down, so this point is well outside it. The up
  // still goes to the pressed object, but without a click.
  ui.MoveTo(0, Screen({500, 300}));
  ui.Release(0);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Take(), (Log{"Ok:enter:0", "Ok:down:0", "Ok:exit:0", "Ok:up:0"}));

  // Leaving and coming back before the release still clicks.
  ui.Press("Ok");
  ui.MoveTo(0, Screen({500, 300}));
  ui.MoveTo(0, Screen({0, 0}));
  ui.Release(0);
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, CanvasGroupInteractableAndBlocksRaycasts) {
  MakeButton("Back", canvas)->onClick.Add([this] { ++backClicks; });
  // Panel is made after Back and so lies in front of it. Having no Image, it covers nothing
  // itself; its button Front, of the same size and place as Back, does.
  RectTransform* panel = ui.MakeNode("Panel", canvas, {0, 0}, {400, 400});
  auto* group = panel->gameObject().AddComponent<CanvasGroup>();
  Button* front = MakeButton("Front", panel);
  front->onClick.Add([this] { ++clicks; });

  group->interactable = false;
  // A disabled button still catches the pointer, so this click ends at Front and neither counter
  // moves.
  ui.Click("Front");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(backClicks, 0) << "the non-interactable panel still covers what is behind it";
  EXPECT_EQ(front->currentSelectionState(), Selectable::SelectionState::Disabled);

  group->blocksRaycasts = false;
  ui.Click("Front");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(backClicks, 1) << "pointers pass through a group that does not block raycasts";

  group->interactable = true;
  group->blocksRaycasts = true;
  ui.Click("Front");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(backClicks, 1);
}

TEST_F(EventSystemTest, TopmostGetsThePointerAcrossSiblingsAndCanvases) {
  // Popups is made before Hud yet has to lie above it: the order numbers, 5 against 0, decide
  // between canvases. Within Hud the later sibling, Over, is on top.
  RectTransform* popupCanvas = ui.MakeCanvas("Popups", 5);
  RectTransform* hud = ui.MakeCanvas("Hud", 0);
  int popupClicks = 0;
  MakeButton("Popup", popupCanvas)->onClick.Add([&popupClicks] { ++popupClicks; });
  MakeButton("Under", hud)->onClick.Add([this] { ++backClicks; });
  MakeButton("Over", hud)->onClick.Add([this] { ++clicks; });

  std::vector<RaycastResult> hits = ui.events().RaycastAll(Screen({0, 0}));
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.gameObject->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Popup", "Over", "Under"}));
  EXPECT_EQ(ui.events().RaycastTopmost(Screen({0, 0})).gameObject.Get(), hits.front().gameObject.Get());

  // The driver presses at the centre of Over, where Popup lies on top, so the click goes to Popup.
  ui.Click("Over");
  EXPECT_EQ(popupClicks, 1);
  ui.Find("Popups")->SetActive(false);
  ui.Click("Over");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(backClicks, 0);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandler) {
  Button* button = MakeButton("Buy", canvas);
  button->onClick.Add([this] { ++clicks; });
  // The icon is centred on the button, so a click on either lands on the icon first and has to
  // find its way up from there.
  RectTransform* icon = MakeImage("Icon", button->gameObject().GetComponent<RectTransform>(), {0, 0}, {80, 80});
  int downs = 0;
  icon->gameObject().AddComponent<EventTrigger>()->AddListener(EventTriggerType::PointerDown,
                                                              [&downs](PointerEventData&) { ++downs; });

  ui.Click("Icon");
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(clicks, 1) << "the trigger takes only pointer-down; the click goes on up to the button";
}

TEST_F(EventSystemTest, DeactivatedWidgetLosesItsPointer) {
  Probe* hold = MakeProbe("Hold", canvas);
  ui.Press("Hold");
  hold->gameObject().SetActive(false);
  // A whole frame passes with the widget hidden and the finger still down, so the release below
  // meets a widget that is shown again but no longer pressed.
  world.Step();
  hold->gameObject().SetActive(true);
  ui.Release(0);
  // No up: it goes to nobody. Deactivation dropped the hover without an exit, so the
  // finger's last frame enters it afresh and exits with the finger.
  EXPECT_EQ(Take(), (Log{"Hold:enter:0", "Hold:down:0", "Hold:enter:0", "Hold:exit:0"}));

  // A new press has to give the complete sequence, which shows that nothing of the interrupted one
  // is left behind.
  ui.Click("Hold");
  EXPECT_EQ(Take(), (Log{"Hold:enter:0", "Hold:down:0", "Hold:up:0", "Hold:click:0", "Hold:exit:0"}));
}

TEST_F(EventSystemTest, APressThatHidesItsWidgetUncoversWhatIsBehindInTheSameFrame) {
  // Larger than Front and made before it, so Back lies under the same point and is what remains
  // there once Front is hidden.
  MakeProbe("Back", canvas, {0, 0}, {400, 300});
  MakeImage("Front", canvas, {0, 0}, {200, 100})->gameObject().AddComponent<HidingProbe>(&log);

  ui.Press("Front");
  // The hover test after the press sees the tree the handler left, not the one before it.
  EXPECT_EQ(Take(), (Log{"Front:enter:0", "Front:down:0", "Back:enter:0"}));
  // Pointer 0 still counts as being over an object, which is now Back, although the widget it
  // pressed is gone.
  EXPECT_TRUE(world.engine().GetModule<EventSystem>()->IsPointerOverGameObject(0));
  ui.Release(0);
  EXPECT_EQ(Take(), (Log{"Back:exit:0"}));  // the up went with the hidden widget
}

TEST_F(EventSystemTest, MaskClipsPointers) {
  RectTransform* view = MakeImage("View", canvas, {0, 0}, {200, 200});
  view->gameObject().AddComponent<Mask>();
  MakeImage("Inside", view, {0, 0}, {100, 100});
  // View reaches 100 px from its centre and this child spans x from 150 to 250, so the mask cuts
  // it off entirely.
  MakeImage("Outside", view, {200, 0}, {100, 100});

  // Names the topmost object at a point, or "-" for none. On the way it checks that the single
  // raycast agrees with the first entry of the full list, for hits and misses alike.
  auto top = [&](Vector2 p) {
    auto hits = ui.events().RaycastAll(Screen(p));
    const RaycastResult topmost = ui.events().RaycastTopmost(Screen(p));
    EXPECT_EQ(topmost.isValid(), !hits.empty());
    if (!hits.empty()) {
      EXPECT_EQ(topmost.gameObject.Get(), hits.front().gameObject.Get());
    }
    return hits.empty() ? std::string("-") : hits.front().gameObject->name();
  };
  EXPECT_EQ(top({0, 0}), "Inside");
  EXPECT_EQ(top({200, 0}), "-");
  // 90 px out is past Inside, which ends at 50, but still within View, so the mask's own image is
  // hit.
  EXPECT_EQ(top({90, 90}), "View");
}

TEST_F(EventSystemTest, DraggingAScrollListCancelsTheClickOfTheRowUnderTheFinger) {
  RectTransform* list = MakeImage("List", canvas, {0, 0}, {400, 300});
  list->gameObject().AddComponent<Mask>();
  RectTransform* content = ui.MakeNode("Content", list, {0, 0}, {400, 900});
  auto* scroll = list->gameObject().AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->horizontal = false;
  // With no inertia and no limits on the movement, the content's position follows from the finger
  // alone and can be compared with plain numbers.
  scroll->inertia = false;
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  Button* row = MakeButton("Row", content, {0, 50}, {400, 100});
  row->onClick.Add([this] { ++clicks; });
  int rowDowns = 0;
  RectTransform* note = MakeImage("Note", content, {0, -50}, {400, 100});
  note->gameObject().AddComponent<EventTrigger>()->AddListener(EventTriggerType::PointerDown,
                                                              [&rowDowns](PointerEventData&) { ++rowDowns; });

  Vector2 start;
  // The centre is read before the press, because the row moves with the content and later
  // positions have to be measured from a fixed point.
  ASSERT_TRUE(ui.CenterOf("Row", start));
  ui.Press("Row");
  ui.MoveTo(0, start + Vector2(0, 50));
  EXPECT_NE(row->currentSelectionState(), Selectable::SelectionState::Pressed) << "the row let go when the drag began";
  ui.MoveTo(0, start + Vector2(0, 100));
  ui.Release(0);
  EXPECT_EQ(clicks, 0);
  // The content follows the finger from where the drag began (the first move, 50 px up).
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 50.0f);

  // The content stands at 50, so Note now lies at the centre of the list. Of the 60 px down, the
  // first 12 only start the drag and the other 48 move the content: 50 - 48 = 2.
  ui.Drag("Note", {0, 0}, {0, -60});
  EXPECT_EQ(rowDowns, 1);
  // Five moves of 12 px down; the drag begins with the first.
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 2.0f) << "a pointer-down trigger does not swallow the drag";
}

// A handler whose interfaces sit elsewhere in the object than a Probe's, and that takes only
// some of the events it implements.
class Picky : public IScrollHandler, public Component, public IPointerUpHandler, public IPointerDownHandler {
 public:
  explicit Picky(std::vector<std::string>* log) : _log(log) {}
  // Refuses the up although OnPointerUp is implemented, so having the interface is not enough to
  // be sent the event.
  bool AcceptsEvent(EventTriggerType type) const override { return type != EventTriggerType::PointerUp; }
  void OnPointerDown(PointerEventData&) override { _log->push_back(GetName() + ":down"); }
  void OnPointerUp(PointerEventData&) override { _log->push_back(GetName() + ":up"); }
  void OnScroll(PointerEventData&) override { _log->push_back(GetName() + ":scroll"); }

 private:
  std::vector<std::string>* _log;
};

// Every component is reached through the interface of the event it is sent, for types whose
// interfaces lie at different places, and takes exactly the events its type implements and
// its AcceptsEvent allows: the first time its type is met and every time after.
TEST_F(EventSystemTest, EachEventReachesItsOwnInterfaceInEveryKindOfHandler) {
  using T = EventTriggerType;
  auto* probe = MakeProbe("Probe", canvas);
  auto* drag = MakeImage("Drag", canvas, {0, 0}, {10, 10})->gameObject().AddComponent<DragProbe>(&log);
  auto* picky = MakeImage("Picky", canvas, {0, 0}, {10, 10})->gameObject().AddComponent<Picky>(&log);
  auto* trigger = MakeImage("Trigger", canvas, {0, 0}, {10, 10})->gameObject().AddComponent<EventTrigger>();
  // A trigger takes just the events it has listeners for; with this one alone it accepts a drag
  // and refuses a pointer-down.
  trigger->AddListener(T::Drag, [this](PointerEventData&) { log.push_back("Trigger:drag"); });
  struct Case {
    Component* target;
    T type;
    const char* logged;  // nullptr: not taken
  };
  const Case cases[] = {
      {probe, T::PointerEnter, "Probe:enter:0"}, {probe, T::PointerClick, "Probe:click:0"},
      {probe, T::Drag, nullptr},                 {drag, T::PointerDown, "Drag:down:0"},
      {drag, T::BeginDrag, "Drag:begin:0"},      {drag, T::EndDrag, "Drag:end:0"},
      {drag, T::Scroll, nullptr},                {picky, T::PointerDown, "Picky:down"},
      {picky, T::Scroll, "Picky:scroll"},        {picky, T::PointerUp, nullptr},
      {picky, T::PointerClick, nullptr},         {trigger, T::Drag, "Trigger:drag"},
      {trigger, T::PointerDown, nullptr},
  };
  PointerEventData data;
  // Sets the number at the end of the probes' entries, as in "Probe:enter:0"; Picky and the
  // trigger do not log it.
  data.pointerId = 0;
  // The second round repeats the same calls, so anything remembered about a type from the first
  // one is put to use and checked.
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases) {
      SCOPED_TRACE(c.target->GetName() + " event " + std::to_string(static_cast<int>(c.type)));
      // The result has to tell whether the event was taken, and the log checked next shows that
      // the matching method ran, and no other.
      EXPECT_EQ(EventSystem::Execute(&c.target->gameObject(), c.type, data), c.logged != nullptr);
      EXPECT_EQ(Take(), c.logged ? Log{c.logged} : Log{});
      // The lookup has to agree with the delivery: an object that takes the event is its own
      // handler, and one that refuses it is not.
      EXPECT_EQ(EventSystem::GetEventHandler(&c.target->gameObject(), c.type) == &c.target->gameObject(),
                c.logged != nullptr);
    }
}

// Every graphic a pointer at `p` hits, topmost first, each worked out on its own through the
// rectangle's full ray (nothing shared between graphics or kept between tests).
std::vector<Graphic*> HitsOneByOne(Vector2 p) {
  std::vector<Graphic*> graphics = Canvas::GraphicsInDrawOrder();
  std::vector<Graphic*> hits;
  // Walks the draw order backwards, since what is drawn last lies on top and raycasts report the
  // topmost first.
  for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
    if (!(*g)->raycastTarget) continue;
    bool hit = RectTransformUtility::ContainsScreenPointAsPlaced(*(*g)->rectTransform(), p, nullptr);
    // Climbs from the graphic itself to the root. Each enabled mask on the way, including one on
    // the graphic's own object, must contain the point too, and the climb stops at the first that
    // does not. Canvas groups are not looked at, so this reference fits trees without them.
    for (Transform* t = &(*g)->transform(); t && hit; t = t->parent())
      if (auto* mask = t->gameObject().GetComponent<Mask>(); mask && mask->isActiveAndEnabled())
        hit = RectTransformUtility::ContainsScreenPointAsPlaced(*t->gameObject().GetComponent<RectTransform>(), p,
                                                                nullptr);
    if (hit) hits.push_back(*g);
  }
  return hits;
}

// The pointer's way into each node is shared by the graphics below it within one raycast: the
// hits are those of every graphic tested alone, at points inside, outside and on the edges,
// after moves from outside, scaling, rotating, re-parenting, hiding and resizing.
TEST_F(EventSystemTest, SharedPointerTestsHitWhatEachGraphicHitsAlone) {
  // Panel holds Row, with A, B and C in it, and the mask View with Clipped. Other stands beside
  // Panel and later takes Clipped for a while.
  RectTransform* panel = MakeImage("Panel", canvas, {-200, 50}, {900, 500});
  RectTransform* row = MakeImage("Row", panel, {30, -40}, {700, 120});
  RectTransform* a = MakeImage("A", row, {-200, 0}, {150, 100});
  RectTransform* b = MakeImage("B", row, {0, 10}, {150, 100});
  RectTransform* c = MakeImage("C", row, {200, -10}, {150, 100});
  RectTransform* view = MakeImage("View", panel, {0, 150}, {300, 100});
  view->gameObject().AddComponent<Mask>();
  // Spans x from 0 to 200 in a view that ends at 150, so the mask hides its last 50 px and points
  // there must miss it.
  RectTransform* clipped = MakeImage("Clipped", view, {100, 0}, {200, 80});
  RectTransform* other = MakeImage("Other", canvas, {500, -200}, {200, 200});
  world.StepFrames(1);
  struct ScreenBack {  // the screen size is process-wide
    // Runs on every way out, including the early return of a failed ASSERT, so later tests find
    // the usual size. The name is qualified because the fixture's Screen() helper hides the class
    // here.
    ~ScreenBack() { engine::Screen::SetSize(1920, 1080); }
  } screenBack;

  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps build on one another: A keeps its zero scale and B its place in front in the later
  // ones, so their order is part of the test.
  const std::vector<Step> steps = {
      {"as built", [] {}},
      {"moved through the Transform", [&] { b->transform().setLocalPosition({13.5f, -7.25f, 0}); }},
      {"moved through the anchors", [&] { c->setAnchoredPosition({260, 20}); }},
      {"a parent scaled", [&] { row->transform().setLocalScale({1.5f, 0.75f, 1}); }},
      {"a parent rotated", [&] { row->transform().setLocalRotation(Quaternion::Euler(0, 0, 20)); }},
      {"rotated back", [&] { row->transform().setLocalRotation(Quaternion::identity()); }},
      {"a zero scale", [&] { a->transform().setLocalScale({0, 1, 1}); }},
      {"a node in front", [&] { b->transform().setLocalPosition({0, 0, -50}); }},
      {"re-parented", [&] { clipped->transform().SetParent(&other->transform(), false); }},
      {"back under the mask", [&] { clipped->transform().SetParent(&view->transform(), false); }},
      {"hidden", [&] { row->gameObject().SetActive(false); }},
      {"shown", [&] { row->gameObject().SetActive(true); }},
      {"resized", [&] { panel->setSizeDelta({400, 900}); }},
      {"the canvas placed for another screen", [&] { engine::Screen::SetSize(1280, 1024); }},
  };
  for (const Step& step : steps) {
    step.change();
    // Each change is tested twice: at once, before any frame could bring stored positions up to
    // date, and again after a frame.
    for (int frame = 0; frame < 2; ++frame) {
      SCOPED_TRACE(std::string(step.what) + (frame ? ", after a frame" : ""));
      std::vector<Vector2> points;
      // A grid of 33 by 25 points, 825 in all. It stays the same in the last step, where the part
      // beyond 1280 x 1024 lies off the screen.
      for (float x = 0; x <= 1920; x += 60)
        for (float y = 0; y <= 1080; y += 45) points.emplace_back(x, y);
      for (RectTransform* rt : {panel, row, a, b, c, view, clipped, other}) {
        // Read after the change, so the extra points follow each rectangle to its new place.
        // Corners and the middles of two sides are where shared and separate tests would most
        // easily disagree through rounding.
        const Rect r = rt->screenRect();
        for (Vector2 p : {r.min(), r.max(), r.center(), Vector2(r.xMin(), r.center().y), Vector2(r.center().x, r.yMax())})
          points.push_back(p);
      }
      for (Vector2 p : points) {
        const std::vector<RaycastResult> hits = ui.events().RaycastAll(p);
        const std::vector<Graphic*> expected = HitsOneByOne(p);
        std::vector<Graphic*> got;
        // Collects the graphics in the order of the results, so the comparison covers which one is
        // on top and not just which are hit.
        for (const RaycastResult& hit : hits) got.push_back(hit.graphic);
        // Stops at the first difference, because one wrong node would otherwise fail at many of
        // the 865 points of the round.
        ASSERT_EQ(got, expected) << "at " << p.x << ", " << p.y;
      }
      world.StepFrames(1);
    }
  }
}

}  // namespace
