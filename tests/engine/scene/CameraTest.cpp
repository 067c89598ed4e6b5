// Camera: perspective projection to screen pixels and back, and Camera::main().

#include "engine/core/LogType.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"
#include "tests/fixtures/TestWorld.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize(1920, 1080); }
  void TearDown() override { Screen::SetSize(_savedWidth, _savedHeight); }
  Camera* MakeCamera(const std::string& name, const std::string& tag = "Untagged") {
    GameObject* obj = world.engine().CreateGameObject(name);
    obj->setTag(tag);
    return obj->AddComponent<Camera>();
  }

  int _savedWidth = Screen::width();
  int _savedHeight = Screen::height();
  testing_support::TestWorld world;
};

TEST_F(CameraTest, ProjectsAheadToTheCentreAndTheVerticalFieldOfViewToTheEdges) {
  Camera* camera = MakeCamera("cam");
  const float halfHeight = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);  // 60 degrees vertical, depth 10
  const float halfWidth = halfHeight * 1920.0f / 1080.0f;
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
  ExpectNear(camera->WorldToScreenPoint(camera->transform().position() + camera->transform().forward() * 7),
             {960, 540, 7}, 1e-2f);
  const Vector3 points[] = {{0, 0, 0}, {10, -4, 30}, {-7, 12, -2}, {3, 5, -25}};
  for (const Vector3& p : points) ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p)), p, 1e-3f);
}

TEST_F(CameraTest, MainPrefersAnActiveTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* plain = MakeCamera("plain");
  EXPECT_EQ(Camera::main(), plain);
  Camera* hiddenTagged = MakeCamera("hidden", "MainCamera");
  hiddenTagged->gameObject().SetActive(false);
  Camera* disabledTagged = MakeCamera("disabled", "MainCamera");
  disabledTagged->setEnabled(false);
  EXPECT_EQ(Camera::main(), plain);
  Camera* tagged = MakeCamera("main", "MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  plain->gameObject().setTag("MainCamera");  // tagged later, made first
  EXPECT_EQ(Camera::main(), plain);
  plain->setEnabled(false);
  tagged->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
