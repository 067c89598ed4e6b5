// The UI is laid out only when something it reads changed, and then in the same frame as
// when it was laid out every frame: the frame after the change, before pointers and drawing.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/fixtures/UiDriver.h"

using namespace engine;
using testing_support::TestWorld;
using testing_support::UiDriver;

namespace {

// A row that counts how often it lays its children out.
class CountingRow : public HorizontalLayoutGroup {
 public:
  void ApplyLayout() override {
    ++passes;
    HorizontalLayoutGroup::ApplyLayout();
  }
  int passes = 0;
};

// A canvas with a 600 x 100 row of three 100 x 50 items (spacing 10, from the left) and, in
// the middle one, a label whose width follows its text.
class LayoutOnChangeTest : public ::testing::Test {
 protected:
  LayoutOnChangeTest() {
    Screen::SetSize(1920, 1080);
    RectTransform* canvas = ui.MakeCanvas();
    RectTransform* rowRect = ui.MakeNode("Row", canvas, {0, 0}, {600, 100});
    row = rowRect->gameObject().AddComponent<CountingRow>();
    row->spacing = 10;
    for (int i = 0; i < 3; ++i) {
      items.push_back(ui.MakeNode("Item" + std::to_string(i), rowRect, {0, 0}, {100, 50}));
      items.back()->gameObject().AddComponent<Image>();
    }
    RectTransform* labelRect = ui.MakeNode("Label", canvas, {0, -200}, {10, 40});
    label = labelRect->gameObject().AddComponent<Text>();
    label->fontSize = 20;
    labelRect->gameObject().AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    world.StepFrames(3);  // built, laid out, settled
  }
  // Left edge of an item from the row's left edge.
  float Left(int i) const {
    return items[i]->transform().localPosition().x + items[i]->rect().xMin() - row->gameObject().GetComponent<RectTransform>()->rect().xMin();
  }

  TestWorld world;
  UiDriver ui{world};
  CountingRow* row = nullptr;
  std::vector<RectTransform*> items;
  Text* label = nullptr;
};

TEST_F(LayoutOnChangeTest, AFrameWithNoChangeLaysNothingOut) {
  const int before = row->passes;
  ASSERT_GT(before, 0);
  world.StepFrames(5);
  EXPECT_EQ(row->passes, before);
  // Objects made and destroyed outside the UI, graphics recoloured, a pointer moving over
  // the row: nothing the layout reads.
  for (int i = 0; i < 5; ++i) {
    GameObject* spark = world.engine().CreateGameObject("Spark");
    items[0]->gameObject().GetComponent<Image>()->color = Color(1, 0, 0, 1);
    ui.MoveTo(0, {960, 540 + static_cast<float>(i)});
    world.engine().Destroy(spark);
  }
  world.StepFrames(2);
  EXPECT_EQ(row->passes, before);
}

TEST_F(LayoutOnChangeTest, AChangeIsLaidOutInTheNextFrame) {
  struct Case {
    const char* change;
    std::function<void()> make;
    std::function<void()> check;
  };
  const std::vector<Case> cases = {
      {"size of a placed item", [&] { items[0]->setSizeDelta({150, 50}); },
       [&] { EXPECT_FLOAT_EQ(Left(1), 160.0f); }},
      {"an item deactivated", [&] { items[0]->gameObject().SetActive(false); },
       [&] { EXPECT_FLOAT_EQ(Left(1), 0.0f); }},
      {"an item activated again", [&] { items[0]->gameObject().SetActive(true); },
       [&] { EXPECT_FLOAT_EQ(Left(1), 160.0f); }},
      {"siblings re-ordered", [&] { items[2]->transform().SetSiblingIndex(0); },
       [&] { EXPECT_FLOAT_EQ(Left(2), 0.0f); }},
      {"a placed item moved by hand", [&] { items[1]->setAnchoredPosition({400, 0}); },
       [&] { EXPECT_FLOAT_EQ(Left(1), 270.0f); }},
      {"a label's text", [&] { label->setText("twelve chars"); },
       [&] { EXPECT_NEAR(label->gameObject().GetComponent<RectTransform>()->rect().width, 12 * 0.55f * 20, 0.01f); }},
      {"the row disabled, an item resized, the row enabled",
       [&] {
         row->setEnabled(false);
         items[2]->setSizeDelta({100, 50});
         items[0]->setSizeDelta({50, 50});
         row->setEnabled(true);
       },
       [&] { EXPECT_FLOAT_EQ(Left(1), 50.0f + 10.0f + 100.0f + 10.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    const int before = row->passes;
    c.make();
    world.Step();
    c.check();
    // Laid out once for the change, and at most once more to see it settled; then quiet.
    world.StepFrames(3);
    const int settled = row->passes;
    EXPECT_LE(settled - before, 2);
    world.StepFrames(3);
    EXPECT_EQ(row->passes, settled);
  }
}

TEST_F(LayoutOnChangeTest, AScreenResizeLaysOutAgain) {
  const int before = row->passes;
  Screen::SetSize(1280, 720);
  world.Step();
  EXPECT_GT(row->passes, before);
  RectTransform* root = row->gameObject().GetComponent<RectTransform>()->parentRect();
  EXPECT_FLOAT_EQ(root->rect().width, 1920.0f);  // the scaler keeps the reference width
  Screen::SetSize(1920, 1080);
}

TEST_F(LayoutOnChangeTest, ForcingLaysOutUnchangedTrees) {
  const int before = row->passes;
  Canvas::ForceUpdateCanvases();
  EXPECT_EQ(row->passes, before + 1);
  Canvas::UpdateCanvases();
  EXPECT_EQ(row->passes, before + 1);
}

}  // namespace
