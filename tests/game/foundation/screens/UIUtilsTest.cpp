// UI helpers: the cached screen centre, centre positions, relayout on demand and the
// once-per-run drag threshold scaling.

#include "game/foundation/screens/UIUtils.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "game/foundation/screens/DragThresholdUtil.h"
#include "game/foundation/screens/UiUtility.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/fixtures/UiDriver.h"

using namespace game;
using engine::RectTransform;
using testing_support::TestWorld;
using testing_support::UiDriver;

namespace {

TEST(UIUtilsTest, ScreenCenterIsComputedOnceAndCached) {
  // The cached centre is static and may hold a value from an earlier test, so it is dropped before
  // the first read.
  UIUtils::ResetScreenCenter();
  EXPECT_EQ(UIUtils::ScreenCenter(), engine::Vector2(960, 540));
  engine::Screen::SetSize(800, 600);
  EXPECT_EQ(UIUtils::ScreenCenter(), engine::Vector2(960, 540));  // cached
  UIUtils::ResetScreenCenter();
  EXPECT_EQ(UIUtils::ScreenCenter(), engine::Vector2(400, 300));
  // The screen size and the cache are both shared by the whole test run, so the default size is
  // put back and the cache emptied for the tests that follow.
  engine::Screen::SetSize(1920, 1080);
  UIUtils::ResetScreenCenter();
}

TEST(UIUtilsTest, CenterPositionAddsHalfTheSizeDelta) {
  TestWorld world;
  UiDriver driver{world};
  RectTransform* node = driver.MakeNode("Node", driver.MakeCanvas(), {100, 50}, {200, 80});
  const engine::Vector3 p = node->position();
  // Half of the size (200, 80) is (100, 40), added to the node's own position.
  EXPECT_EQ(UIUtils::GetCenterPosition(*node), engine::Vector2(p.x + 100, p.y + 40));
}

TEST(UIUtilsTest, RelayoutPlacesAChildAddedMidFrameAtOnce) {
  TestWorld world;
  UiDriver driver{world};
  RectTransform* row = driver.MakeNode("Row", driver.MakeCanvas(), {0, 0}, {600, 100});
  auto* layout = row->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = 10;
  RectTransform* first = driver.MakeNode("First", row);
  // Lays out the row with its first child, so that the later distances are measured from a settled
  // position.
  world.Step();

  using Relayout = void (*)(engine::LayoutGroup&);
  // Both helpers have the same signature, so one loop holds them to the same result.
  const std::pair<const char*, Relayout> helpers[] = {{"Redraw", UIUtils::Redraw},
                                                      {"RefreshLayoutGroup", UiUtility::RefreshLayoutGroup}};
  for (const auto& [name, relayout] : helpers) {
    SCOPED_TRACE(name);
    RectTransform* added = driver.MakeNode("Added", row);
    // No frame is stepped between adding the child and checking it, so the new position can only
    // come from this call.
    relayout(*layout);
    EXPECT_TRUE(layout->enabled());
    const int index = added->transform().GetSiblingIndex();
    // Each place in the row is 110 wide, the spacing of 10 plus a child of 100. The child from the
    // first round stays in the row, so the second round expects index 2 and a distance of 220.
    EXPECT_NEAR(added->position().x - first->position().x, 110.0f * static_cast<float>(index), 1e-3f);
  }
}

TEST(DragThresholdUtilTest, ScalesTheThresholdToTheDensity) {
  struct Case {
    int current;
    float dpi;
    int expected;
  };
  // The threshold grows by dpi / 160 and the fraction is dropped: 10 at 250 dpi gives 15.625, so
  // 15. At 100 dpi the formula would give 6, but the current value is kept, as it is for a density
  // that is not a number.
  const Case cases[] = {
      {10, 160, 10}, {10, 320, 20}, {10, 250, 15},
      {10, 100, 10},  // never lowered
      {10, std::numeric_limits<float>::quiet_NaN(), 10},
      {0, 480, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DragThresholdUtil::ScaledThreshold(c.current, c.dpi), c.expected) << c.current << " at " << c.dpi;
}

TEST(DragThresholdUtilTest, AppliesOncePerRunBeforeTheFirstFrame) {
  // The flag and the density are static, so they are set before any component runs and do not
  // depend on earlier tests.
  DragThresholdUtil::isUsed = false;
  DragThresholdUtil::screenDpi = 320;
  TestWorld world;
  world.engine().CreateGameObject("NoEvents")->AddComponent<DragThresholdUtil>();
  world.Step();
  EXPECT_FALSE(DragThresholdUtil::isUsed);  // nothing to scale yet: left to the next one

  engine::EventSystem& events = engine::EventSystem::Install(world.engine());
  world.engine().CreateGameObject("First")->AddComponent<DragThresholdUtil>();
  world.Step();
  EXPECT_EQ(events.pixelDragThreshold(), 20);
  world.engine().CreateGameObject("Second")->AddComponent<DragThresholdUtil>();
  // The flag set by the first component stops this one. Without it the threshold of 20 would be
  // doubled again to 40.
  world.Step();
  EXPECT_EQ(events.pixelDragThreshold(), 20);
  // Puts the static state back, with a density of 160 that leaves thresholds unchanged.
  DragThresholdUtil::isUsed = false;
  DragThresholdUtil::screenDpi = 160;
}

}  // namespace
