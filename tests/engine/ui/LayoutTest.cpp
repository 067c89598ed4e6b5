/*
 * Builds small UI trees under a canvas, runs the layout and compares the resulting rectangles with
 * sums worked out by hand. Most tests lay out one tree at once with ForceRebuildLayoutImmediate;
 * the vertical list instead steps the world, so its layout comes from the normal frame update.
 * Positions are read through FromTopLeft, so expected values count right and down from the
 * parent's top-left corner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/fixtures/UiDriver.h"

using namespace engine;
using testing_support::TestWorld;
using testing_support::UiDriver;

namespace {

class LayoutTest : public ::testing::Test {
 protected:
  TestWorld world;
  UiDriver ui{world};
  RectTransform* canvas = ui.MakeCanvas();

  // Left and top edges of a child measured from its parent's top-left corner, and its size.
  static Rect FromTopLeft(RectTransform* child) {
    // Local y grows upward, so the top edge is the parent's yMax minus the child's top. With a
    // parent yMax of 50 and a child at y 15 whose own yMax is 25, that gives 50 - 40 = 10.
    Rect parent = child->parentRect()->rect();
    Vector2 p = child->transform().localPosition();
    Rect r = child->rect();
    return Rect(p.x + r.xMin() - parent.xMin(), parent.yMax() - (p.y + r.yMax()), r.width, r.height);
  }
  // The items all start at the same position, so any spread between them comes from the layout.
  // The result keeps creation order, which the index checks rely on.
  std::vector<RectTransform*> Children(RectTransform* parent, int n, Vector2 size) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i) out.push_back(ui.MakeNode("Item" + std::to_string(i), parent, {0, 0}, size));
    return out;
  }
};

TEST_F(LayoutTest, HorizontalGroupPlacesChildrenByPaddingSpacingAndAlignment) {
  // Alignment decides where the spare space goes. Across, 380 - 310 leaves 70: the centre adds 35
  // to the padding for a first left edge of 45, the right adds 70 for 80. Down, 80 - 50 leaves 30,
  // giving tops of 10, 25 and 40.
  struct Case {
    TextAnchor alignment;
    std::vector<float> lefts;
    float top;
  };
  // 400 x 100 with padding 10 and spacing 5: three 100 x 50 children need 310 of 380.
  const Case cases[] = {
      {TextAnchor::UpperLeft, {10, 115, 220}, 10},
      {TextAnchor::MiddleCenter, {45, 150, 255}, 25},
      {TextAnchor::LowerRight, {80, 185, 290}, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    RectTransform* row = ui.MakeNode("Row", canvas, {0, 0}, {400, 100});
    auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    group->padding = RectOffset{10, 10, 10, 10};
    group->spacing = 5;
    group->childAlignment = c.alignment;
    auto items = Children(row, 3, {100, 50});
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    for (int i = 0; i < 3; ++i) {
      Rect r = FromTopLeft(items[i]);
      EXPECT_FLOAT_EQ(r.x, c.lefts[i]) << "item " << i;
      EXPECT_FLOAT_EQ(r.y, c.top) << "item " << i;
      EXPECT_FLOAT_EQ(r.width, 100.0f);
    }
    // The next case adds another row to the same canvas, so the finished one is hidden first.
    row->gameObject().SetActive(false);
  }
}

TEST_F(LayoutTest, ControlledSizesShareTheSpareSpaceAndSkipHiddenChildren) {
  RectTransform* row = ui.MakeNode("Row", canvas, {0, 0}, {400, 100});
  auto* group = row->gameObject().AddComponent<HorizontalLayoutGroup>();
  group->childControlWidth = true;
  group->childControlHeight = true;
  group->childForceExpandWidth = true;
  group->childForceExpandHeight = true;
  auto items = Children(row, 4, {10, 10});
  items[1]->gameObject().AddComponent<LayoutElement>()->preferredWidth = 100;
  // Neither this child nor the ignored one may take a share. If one of them did, the spare 300
  // would split three ways and item 0 would be 100 wide instead of 150.
  items[2]->gameObject().SetActive(false);
  items[3]->gameObject().AddComponent<LayoutElement>()->ignoreLayout = true;

  LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // Children 0 and 1 prefer 0 and 100; the other 300 is shared equally.
  EXPECT_FLOAT_EQ(FromTopLeft(items[0]).width, 150.0f);
  EXPECT_FLOAT_EQ(FromTopLeft(items[1]).x, 150.0f);
  EXPECT_FLOAT_EQ(FromTopLeft(items[1]).width, 250.0f);
  EXPECT_FLOAT_EQ(FromTopLeft(items[1]).height, 100.0f);
  EXPECT_EQ(items[3]->rect().size(), Vector2(10, 10)) << "ignored by the layout";
}

TEST_F(LayoutTest, FitterSizesAVerticalListToItsChildrenEachFrame) {
  RectTransform* list = ui.MakeNode("List", canvas, {0, 0}, {300, 10});
  auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
  group->padding = RectOffset{0, 0, 20, 20};
  group->spacing = 10;
  auto* fitter = list->gameObject().AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto items = Children(list, 3, {300, 60});

  world.Step();  // the canvases update at the start of every frame
  // Comes to 240: both paddings, three items and the two gaps between them.
  EXPECT_FLOAT_EQ(list->rect().height, 20 + 60 * 3 + 10 * 2 + 20);
  EXPECT_FLOAT_EQ(FromTopLeft(items[2]).y, 20 + 70 * 2);

  items[1]->gameObject().SetActive(false);
  world.Step();
  // Hiding an item removes its 60 and one gap of 10, so the list shrinks to 170 and the last item
  // moves up from 160 to 90.
  EXPECT_FLOAT_EQ(list->rect().height, 20 + 60 * 2 + 10 + 20);
  EXPECT_FLOAT_EQ(FromTopLeft(items[2]).y, 20 + 70);
}

TEST_F(LayoutTest, GridFillsRowsFromTheStartCorner) {
  RectTransform* grid = ui.MakeNode("Grid", canvas, {0, 0}, {500, 500});
  auto* group = grid->gameObject().AddComponent<GridLayoutGroup>();
  group->cellSize = {100, 50};
  group->spacing = {10, 5};
  group->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  // Four columns would fit in 500, so wrapping after two shows that the constraint decides, not
  // the width.
  group->constraintCount = 2;
  auto items = Children(grid, 5, {1, 1});

  LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  // Cells step by size plus spacing, 110 across and 55 down. Item 4 is in column 0 of row 2, hence
  // {0, 110}.
  const Vector2 expected[] = {{0, 0}, {110, 0}, {0, 55}, {110, 55}, {0, 110}};
  for (int i = 0; i < 5; ++i) {
    Rect r = FromTopLeft(items[i]);
    EXPECT_EQ(Vector2(r.x, r.y), expected[i]) << "item " << i;
    EXPECT_EQ(r.size(), Vector2(100, 50));
  }
  group->startCorner = GridLayoutGroup::Corner::UpperRight;
  LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  // The columns swap inside the 210 wide block, so item 0 lands at 110 and not at the grid's far
  // edge, which would be 400.
  EXPECT_EQ(FromTopLeft(items[0]).x, 110.0f);
  // Five items in two columns need three rows, the last one half full: 160.
  EXPECT_FLOAT_EQ(group->preferredHeight(), 50 * 3 + 5 * 2);
}

TEST_F(LayoutTest, TextFitterUsesTheEstimatedTextSize) {
  RectTransform* label = ui.MakeNode("Label", canvas, {0, 0}, {10, 10});
  auto* text = label->gameObject().AddComponent<Text>();
  text->fontSize = 20;
  text->setText("abcde\n<size=40>ab</size>");
  auto* fitter = label->gameObject().AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  LayoutRebuilder::ForceRebuildLayoutImmediate(label);
  // The tags add no width: the second line is 2 * 0.55 * 40 = 44 against 55 for the first.
  EXPECT_FLOAT_EQ(label->rect().width, 5 * 0.55f * 20);  // "abcde" is wider than "ab" at 40
  // Each line counts at its own font size, 24 + 48 = 72.
  EXPECT_FLOAT_EQ(label->rect().height, (20 + 40) * 1.2f);
}

}  // namespace
