// What a root canvas keeps of its tree (its graphics in draw order, with the canvas groups
// and masks above each) stays true through nodes shown and hidden, a few at a time or
// together, with their graphics enabled or not, next to changes of the tree around them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "tests/fixtures/UiDriver.h"

using namespace engine;
using testing_support::TestWorld;
using testing_support::UiDriver;

namespace {

using Names = std::vector<std::string>;

// Panel (a group that lets pointers through) > Button > Shade, and After; View (a mask and a
// group) > Clipped (wider than the view); a row laid out by a group, of A, B (hidden) and C;
// Tail (a mask of its own); Last (a mask, and a group that lets pointers through). Shade and
// Clipped were shown once and are hidden.
class CanvasTreeTest : public ::testing::Test {
 protected:
  CanvasTreeTest() {
    Screen::SetSize(1920, 1080);
    canvas = ui.MakeCanvas();
    RectTransform* panel = Imaged(ui.MakeNode("Panel", canvas, {-500, 200}, {400, 300}));
    panel->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    RectTransform* button = Imaged(ui.MakeNode("Button", panel, {0, 0}, {200, 100}));
    Imaged(ui.MakeNode("Shade", button, {0, 0}, {200, 100}));
    Imaged(ui.MakeNode("After", panel, {0, -120}, {100, 40}));
    RectTransform* view = Imaged(ui.MakeNode("View", canvas, {300, 200}, {200, 200}));
    view->gameObject().AddComponent<Mask>();
    view->gameObject().AddComponent<CanvasGroup>();
    Imaged(ui.MakeNode("Clipped", view, {0, 0}, {600, 100}));
    RectTransform* row = ui.MakeNode("Row", canvas, {0, -300}, {600, 100});
    row->gameObject().AddComponent<HorizontalLayoutGroup>();
    for (const char* name : {"A", "B", "C"}) Imaged(ui.MakeNode(name, row, {0, 0}, {100, 50}));
    ui.Find("B")->SetActive(false);
    Imaged(ui.MakeNode("Tail", canvas, {0, 400}, {100, 50}))->gameObject().AddComponent<Mask>();
    GameObject& last = Imaged(ui.MakeNode("Last", canvas, {300, 400}, {100, 50}))->gameObject();
    last.AddComponent<CanvasGroup>()->blocksRaycasts = false;
    last.AddComponent<Mask>();
    world.StepFrames(2);
    Show("Shade", false);
    Show("Clipped", false);
    world.Step();
  }
  RectTransform* Imaged(RectTransform* node) {
    node->gameObject().AddComponent<Image>();
    return node;
  }
  Names Drawn() {
    Names names;
    for (Graphic* g : Canvas::GraphicsInDrawOrder()) names.push_back(g->gameObject().name());
    return names;
  }
  // The object a pointer at the named widget's centre (plus `offset` pixels) lands on, "-" for none.
  std::string HitAt(const std::string& widget, Vector2 offset = {}) {
    Vector2 at;
    if (!ui.CenterOf(widget, at)) return "?";
    const RaycastResult hit = ui.events().RaycastTopmost(at + offset);
    return hit.isValid() ? hit.gameObject->name() : "-";
  }
  void Show(const std::string& name, bool shown) { ui.Find(name)->SetActive(shown); }

  TestWorld world;
  UiDriver ui{world};
  RectTransform* canvas = nullptr;
};

TEST_F(CanvasTreeTest, ShownAndHiddenNodesKeepTheDrawOrderGroupsAndMasks) {
  const Vector2 clippedEdge(250, 0);  // inside Clipped, outside the view that clips it
  struct Hit {
    std::string widget;
    Vector2 offset;   // from the widget's centre, in pixels
    std::string hit;  // what a pointer there lands on
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    Names drawn;
    std::vector<Hit> hits;
  };
  const std::vector<Hit> around = {{"View", {}, "View"}, {"Tail", {}, "Tail"}, {"Last", {}, "-"}, {"After", {}, "-"}};
  const std::vector<Hit> aroundClipped = {
      {"View", {}, "Clipped"}, {"View", clippedEdge, "-"}, {"Tail", {}, "Tail"}, {"Last", {}, "-"}};
  const std::vector<Step> steps = {
      {"shade shown", [&] { Show("Shade", true); },
       {"Panel", "Button", "Shade", "After", "View", "A", "C", "Tail", "Last"}, around},
      {"clipped shown", [&] { Show("Clipped", true); },
       {"Panel", "Button", "Shade", "After", "View", "Clipped", "A", "C", "Tail", "Last"}, aroundClipped},
      {"shade hidden", [&] { Show("Shade", false); },
       {"Panel", "Button", "After", "View", "Clipped", "A", "C", "Tail", "Last"}, aroundClipped},
      {"clipped hidden", [&] { Show("Clipped", false); },
       {"Panel", "Button", "After", "View", "A", "C", "Tail", "Last"}, around},
      {"both shown in one frame", [&] {
         Show("Clipped", true);
         Show("Shade", true);
       },
       {"Panel", "Button", "Shade", "After", "View", "Clipped", "A", "C", "Tail", "Last"}, aroundClipped},
      {"the shade's image off", [&] { ui.Get<Image>("Shade")->setEnabled(false); },
       {"Panel", "Button", "After", "View", "Clipped", "A", "C", "Tail", "Last"}, aroundClipped},
      {"the image on again and a node made beside the shade", [&] {
         ui.Get<Image>("Shade")->setEnabled(true);
         Imaged(ui.MakeNode("Badge", ui.Find("Button")->GetComponent<RectTransform>(), {0, 0}, {20, 20}));
       },
       {"Panel", "Button", "Shade", "Badge", "After", "View", "Clipped", "A", "C", "Tail", "Last"}, aroundClipped},
      {"a row item shown", [&] { Show("B", true); },
       {"Panel", "Button", "Shade", "Badge", "After", "View", "Clipped", "A", "B", "C", "Tail", "Last"},
       {{"B", {}, "B"}, {"Tail", {}, "Tail"}}},
      {"the view's mask off", [&] { ui.Get<Mask>("View")->setEnabled(false); },
       {"Panel", "Button", "Shade", "Badge", "After", "View", "Clipped", "A", "B", "C", "Tail", "Last"},
       {{"View", clippedEdge, "Clipped"}}},
  };
  for (const Step& step : steps) {
    step.change();
    world.Step();
    EXPECT_EQ(Drawn(), step.drawn) << step.what;
    for (const Hit& h : step.hits) EXPECT_EQ(HitAt(h.widget, h.offset), h.hit) << step.what << ": at " << h.widget;
  }
}

// A node shown in a laid-out row moves its neighbours in the next frame.
TEST_F(CanvasTreeTest, ANodeShownInALaidOutRowMovesItsNeighbours) {
  const float before = ui.Find("C")->transform().localPosition().x;
  Show("B", true);
  world.Step();
  EXPECT_NE(ui.Find("C")->transform().localPosition().x, before);
  Show("B", false);
  world.Step();
  EXPECT_EQ(ui.Find("C")->transform().localPosition().x, before);
}

}  // namespace
