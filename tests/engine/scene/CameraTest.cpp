// Camera: perspective projection to screen pixels and back, and Camera::main().

#include "engine/core/LogType.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/scene/CameraView.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;

namespace {

// Compares one axis at a time, so a failure names the axis that is off. The caller picks the
// tolerance, because floats near 1920 pixels are spaced much more coarsely than world coordinates
// of a few units.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// The screen size is static state that outlives a test, so SetUp puts it at 1920x1080 for the
// numbers below and TearDown puts back what was there before.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(1920, 1080); }
  void TearDown() override { Screen::SetSize(_savedWidth, _savedHeight); }
  // The tag is set before the camera is added. Without a tag argument the camera stays "Untagged",
  // which the Camera::main() test needs for its fallback case.
  Camera* MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
    GameObject* obj = world.engine().CreateGameObject(name);
    obj->setTag(tag);
    return obj->AddComponent<Camera>();
  }

  // Initialised when the fixture is constructed, before SetUp changes the size, so these hold the
  // size in force before the test.
  int _savedWidth = Screen::width();
  int _savedHeight = Screen::height();
  testing_support::TestWorld world;
};

TEST_F(CameraTest, ProjectsAheadToTheCentreAndTheVerticalFieldOfViewToTheEdges) {
  Camera* camera = MakeCamera("cam");
  // Half of 60 degrees is 30, and tan 30 is about 0.577, so the top edge lies about 5.77 above the
  // axis at depth 10. The width follows from the aspect: 5.77 * 1920 / 1080 is about 10.26. The
  // test sets no field of view, so it relies on 60 being the default.
  const float halfHeight = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);  // 60 degrees vertical, depth 10
  const float halfWidth = halfHeight * 1920.0f / 1080.0f;
  // Screen y grows upward from the bottom-left corner: a point at +halfHeight lands on 1080 and
  // the lower left one on (0, 0). The third screen value is the depth, passed through in world
  // units.
  struct Case {
    Vector3 world;
    Vector3 screen;
  } cases[] = {
      {{0, 0, 10}, {960, 540, 10}},
      {{0, halfHeight, 10}, {960, 1080, 10}},
      {{-halfWidth, -halfHeight, 10}, {0, 0, 10}},
      {{halfWidth, 0, 10}, {1920, 540, 10}},
  };
  for (const Case& c : cases) ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 1e-2f);
  EXPECT_FLOAT_EQ(camera->aspect(), 1920.0f / 1080.0f);

  Screen::SetSize(0, 500);  // refused: aspect must stay defined
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_TRUE(world.log().Contains(LogType::Warning, "Screen.SetSize"));
}

TEST_F(CameraTest, ScreenToWorldInvertsWorldToScreenForAMovedTurnedCamera) {
  Camera* camera = MakeCamera("cam");
  camera->transform().SetPositionAndRotation({3, 5, -20}, Quaternion::Euler(15, -40, 5));
  camera->transform().setLocalScale({2, 3, 4});  // ignored by the projection
  camera->fieldOfView = 45;
  // A point on the forward axis hits the centre whatever the field of view. Its depth must stay 7;
  // if the z scale of 4 took part, the depth would come out different.
  ExpectNear(camera->WorldToScreenPoint(camera->transform().position() + camera->transform().forward() * 7),
             {960, 540, 7}, 1e-2f);
  // The last point lies behind the camera: its offset is (0, 0, -5) and its depth about -3.7. The
  // round trip must therefore keep the sign of the depth.
  const Vector3 points[] = {{0, 0, 0}, {10, -4, 30}, {-7, 12, -2}, {3, 5, -25}};
  for (const Vector3& p : points) ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, 1e-3f);
}

TEST_F(CameraTest, MainPrefersAnActiveTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* plain = MakeCamera("plain");
  // With no tagged camera around, an untagged active one is the answer.
  EXPECT_EQ(Camera::main(), plain);
  Camera* hiddenTagged = MakeCamera("hidden", "MainCamera");
  hiddenTagged->gameObject().SetActive(false);
  Camera* disabledTagged = MakeCamera("disabled", "MainCamera");
  disabledTagged->setEnabled(false);
  // Both tagged cameras are out, one through its inactive object and one through its own enabled
  // flag, so the untagged camera still wins over them.
  EXPECT_EQ(Camera::main(), plain);
  Camera* tagged = MakeCamera("main", "MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  plain->gameObject().setTag("MainCamera");  // tagged later, made first
  // Among usable tagged cameras creation order decides, not the time of tagging, so the answer
  // moves from tagged back to plain.
  EXPECT_EQ(Camera::main(), plain);
  plain->setEnabled(false);
  tagged->gameObject().SetActive(false);
  // All four cameras are now either disabled or on an inactive object, which leaves nothing to
  // fall back on.
  EXPECT_EQ(Camera::main(), nullptr);
}

// A view read once gives the camera's own answers bit for bit (callers rely on it to keep a
// fight's floats), over moved, turned, parented cameras and screen sizes; taken before a
// move, it keeps the old pose.
TEST_F(CameraTest, AViewTakenOnceAnswersExactlyAsTheCamera) {
  Camera* camera = MakeCamera("cam");
  GameObject* rig = world.engine().CreateGameObject("rig");
  camera->transform().SetParent(&rig->transform());
  // The fixed seed repeats the same sequence of draws on each run, so a failing round can be run
  // again.
  RandomSource random(7);
  const std::pair<int, int> sizes[] = {{1920, 1080}, {1080, 2400}, {640, 480}};
  for (int round = 0; round < 60; ++round) {
    Screen::SetSize(sizes[round % 3].first, sizes[round % 3].second);
    rig->transform().SetPositionAndRotation({random.Range(-50.0f, 50.0f), random.Range(-5.0f, 5.0f), random.Range(-30.0f, 0.0f)},
                                            Quaternion::Euler(random.Range(-30.0f, 30.0f), random.Range(0.0f, 360.0f), 0));
    camera->transform().setLocalPosition({random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)});
    camera->transform().setLocalRotation(Quaternion::Euler(random.Range(-5.0f, 5.0f), random.Range(-5.0f, 5.0f), 0));
    camera->fieldOfView = random.Range(20.0f, 90.0f);
    // Built after the screen size, both poses and the field of view are set for this round, since
    // a view answers from what it read at construction.
    const CameraView view(*camera);
    for (int i = 0; i < 8; ++i) {
      const Vector3 world(random.Range(-60.0f, 60.0f), random.Range(-10.0f, 10.0f), random.Range(-40.0f, 40.0f));
      // Drawn from the 1920x1080 range for all three sizes, and with negative depths too, so the
      // comparison also covers points off the screen and behind the camera.
      const Vector3 screen(random.Range(0.0f, 1920.0f), random.Range(0.0f, 1080.0f), random.Range(-20.0f, 40.0f));
      for (const auto& [mine, its] : {std::pair{view.WorldToScreenPoint(world), camera->WorldToScreenPoint(world)},
                                      std::pair{view.ScreenToWorldPoint(screen), camera->ScreenToWorldPoint(screen)}}) {
        EXPECT_EQ(mine.x, its.x) << round;
        EXPECT_EQ(mine.y, its.y) << round;
        EXPECT_EQ(mine.z, its.z) << round;
      }
    }
  }
  const CameraView before(*camera);
  const Vector3 ahead = camera->transform().position() + camera->transform().forward() * 10;
  const Vector3 seen = before.WorldToScreenPoint(ahead);
  // Only the rig moves. The camera's local pose is unchanged, but its world pose shifts by 3 along
  // x, and the view must not follow that.
  rig->transform().setPosition(rig->transform().position() + Vector3(3, 0, 0));
  EXPECT_EQ(before.WorldToScreenPoint(ahead).x, seen.x) << "a view keeps the pose it was taken at";
  EXPECT_NE(camera->WorldToScreenPoint(ahead).x, seen.x);
}

}  // namespace
