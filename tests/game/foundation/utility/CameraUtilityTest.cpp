// CameraUtility::InCameraView: inside the screen rectangle, depth ignored.

#include "engine/scene/GameObject.h"
#include "game/foundation/utility/CameraUtility.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/scene/Screen.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;

namespace {

TEST(CameraUtilityTest, InCameraViewTestsTheScreenRectangleOnly) {
  // The screen size is shared by the whole process, so it is remembered here and put back at the
  // end.
  int savedWidth = Screen::width(), savedHeight = Screen::height();
  Screen::SetSize(1000, 500);
  testing_support::TestWorld world;
  Camera* camera = world.engine().CreateGameObject("cam")->AddComponent<Camera>();
  // Half the height of the view at depth 10: with a half angle of 30 degrees that is about 5.77.
  // The 1000 by 500 screen is twice as wide as high, so half the width is about 11.55.
  const float halfHeight = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
  const float halfWidth = halfHeight * 2.0f;
  // Factors of 0.99 and 1.01 keep points just within or beyond an edge, clear of rounding.
  struct Case {
    Vector3 world;
    bool inView;
  } cases[] = {
      {{0, 0, 10}, true},
      {{-halfWidth, -halfHeight, 10}, true},       // bottom-left corner is inside
      {{halfWidth * 0.99f, halfHeight * 0.99f, 10}, true},
      {{halfWidth * 1.01f, 0, 10}, false},
      {{0, -halfHeight * 1.01f, 10}, false},
      {{0, 0, -10}, true},                          // behind the camera: depth is not tested
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::CameraUtility::InCameraView(*camera, c.world), c.inView)
        << c.world.x << ", " << c.world.y << ", " << c.world.z;
  Screen::SetSize(savedWidth, savedHeight);
}

}  // namespace
