// The battle camera: the follow rig keeping the hero framed (dead and soft zones, the pull
// toward the enemies, the level's borders), offsets per screen aspect, and the camera's shake
// and zoom answering a unit's animator.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/json/FieldTable.h"
#include "engine/core/ContentRoot.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "game/combat/reactions/KnockdownReactionSteps.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/CamShake.h"
#include "game/units/CameraFollow.h"
#include "tests/game/units/UnitTestWorld.h"

using namespace game;

namespace {

class Borders : public IGameBordersService {
 public:
  engine::Vector2 axis{30, -30};
  engine::Vector2 HorizontalAxis() const override { return axis; }
  engine::Vector2 VerticalAxis() const override { return {-1, 1}; }
  void SetVerticalAxis(engine::Vector2) override {}
  void InitLevel(std::shared_ptr<ILevelManager>) override {}
};

class BattleCameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetSize(1920, 1080);
    ASSERT_TRUE(engine::LoadJsonRecord(engine::ContentPath("config/cameraSettings.json"), content));
    w.Stage();
    hero = w.Hero();
    follow = CameraFollow::CreateRig(w.engine(), content, {0, 3, 10});
    follow->Construct(&borders);
    follow->SetUnitTarget(hero);
    w.Steps(2);
  }
  float CamX() { return follow->transform().position().x; }
  float HeroX() { return follow->MiddlePosition().x; }

  CameraSettings content;
  Borders borders;
  units_test::UnitTestWorld w;
  PlayerController* hero = nullptr;
  CameraFollow* follow = nullptr;
};

TEST_F(BattleCameraTest, TheRigLooksAtTheHeroFromTheFrontAndKeepsHimInItsZonesOverAWalk) {
  EXPECT_NEAR(CamX(), 0, 0.01f);
  EXPECT_NEAR(follow->transform().position().z, 10, 0.1f) << "the depth for 16:9";
  // The camera looks along -z: the hero is in front of it, and world x grows to the left.
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  const engine::Vector3 left = cam->WorldToScreenPoint({1, 1, 0});
  const engine::Vector3 right = cam->WorldToScreenPoint({-1, 1, 0});
  EXPECT_GT(left.z, 0);
  EXPECT_LT(left.x, right.x);

  // Walk toward -x for 3 s: the camera follows, the hero never leaves the soft zone.
  for (int frame = 0; frame < 150; ++frame) {
    hero->Movement()->Move({-1, 0}, true, 0);
    w.Steps(1);
    EXPECT_GE(HeroX(), follow->SoftZone().minX - 0.05f) << frame;
    EXPECT_LE(HeroX(), follow->SoftZone().maxX + 0.05f) << frame;
  }
  EXPECT_LT(HeroX(), -8) << "he walked to the stage's wall";
  hero->Movement()->Move({0, 0}, true, 0);
  w.Steps(100);
  EXPECT_GE(HeroX(), follow->DeadZone().minX - 0.05f);
  EXPECT_LE(HeroX(), follow->DeadZone().maxX + 0.05f);
  const float resting = CamX();
  w.Steps(20);
  EXPECT_NEAR(CamX(), resting, 1e-3f) << "a target inside the dead zone leaves the camera (all but) still";
}

TEST_F(BattleCameraTest, AnEnemyPullsTheViewHalfWayAndTheBordersHoldIt) {
  follow->EnemyPositions = [](std::vector<float>& xs) { xs.assign({10}); };
  // The hero off the dead zone (inside the soft one), so the dead-zone rule runs.
  follow->transform().setPosition({2.5f, follow->transform().position().y, follow->transform().position().z});
  w.Steps(300);
  // The dead-zone rule aims at x 5, half way between the hero at 0 and the enemy at 10.
  const float halfDead = follow->DeadZone().Width() / 2;
  EXPECT_NEAR(CamX(), 5 - halfDead, 0.1f);
  EXPECT_TRUE(follow->IsEnemySpawned());

  // A level narrower than the view: the lower bound (above the upper) when below it, but
  // only as far as keeps the hero in the soft zone.
  borders.axis = {2, -2};
  w.Steps(1);
  const float halfSoft = follow->SoftZone().Width() / 2;
  EXPECT_GT(-2 + follow->ViewBounds().Width() / 2, HeroX() + halfSoft + 0.5f) << "the bound lies past the frame";
  EXPECT_NEAR(follow->AreaBounds().minX, -2, 0.01f) << "the arena on screen ends at the borders";
  EXPECT_NEAR(follow->AreaBounds().maxX, 2, 0.01f);
  EXPECT_NEAR(CamX(), HeroX() + halfSoft, 0.05f);

  // No level set (both borders 0): nothing holds the view, which goes back to the fight.
  borders.axis = {0, 0};
  w.Steps(300);
  EXPECT_NEAR(CamX(), 5, halfDead + 0.2f) << "back within the dead zone around x 5";
}

// Where the borders would stand the hero at the screen's edge (by the start border, or by
// the wall of a stage narrower than the view) the view stops at the soft zone's edge.
TEST_F(BattleCameraTest, TheBordersNeverPushTheHeroOutOfFrame) {
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  const float width = static_cast<float>(cam->pixelWidth());
  struct Case {
    const char* what;
    engine::Vector2 axis;
    float heroX;
  } cases[] = {
      {"by the level's start border", {0.5f, -60}, -1.5f},
      {"by the wall of a narrow stage", {0.5f, -14}, -13.5f},
      {"at the start of a narrow stage", {0.5f, -14}, -1.5f},
  };
  for (const Case& c : cases) {
    borders.axis = c.axis;
    hero->transform().setPosition({c.heroX, 0, 0});
    w.Steps(300);
    const float f = cam->WorldToScreenPoint(follow->Target()->transform().position()).x / width;
    EXPECT_GT(f, 0.29f) << c.what;
    EXPECT_LT(f, 0.71f) << c.what;
  }
  // Inside a wide level the borders still hold the view: its edge stays on the border.
  borders.axis = {0.5f, -60};
  hero->transform().setPosition({-8, 0, 0});
  w.Steps(300);
  EXPECT_NEAR(CamX(), 0.5f - follow->ViewBounds().Width() / 2, 0.05f);
}

// The on-screen controls cover the lower band (the Jump and Shoot buttons below 27 % of the
// height) and the bars the top (above 80 %): the fight stands between them.
TEST_F(BattleCameraTest, TheShippedFramingStandsTheHeroBetweenTheLowerButtonsAndTheBars) {
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  for (float x : {0.0f, -6.0f}) {
    hero->transform().setPosition({x, 0, 0});
    w.Steps(300);
    const float width = static_cast<float>(cam->pixelWidth()), height = static_cast<float>(cam->pixelHeight());
    const engine::Vector3 feet = cam->WorldToScreenPoint(hero->transform().position());
    const engine::Vector3 head = cam->WorldToScreenPoint(hero->transform().position() + engine::Vector3(0, 1.8f, 0));
    EXPECT_GT(feet.x / width, 0.1f) << x;
    EXPECT_LT(feet.x / width, 0.9f) << x;
    EXPECT_GT(feet.y / height, 0.3f) << x << ": the feet above the lower buttons";
    EXPECT_LT(head.y / height, 0.8f) << x << ": the head below the bars";
  }
}

TEST(BattleCameraOffsetsTest, OffsetsPerAspectAreInterpolatedBetweenTheNearestEntries) {
  testing_support::TestWorld w;
  ScreenResolutionSettings s;
  CameraOffsetSettings narrow, wide;
  narrow.depth = 12;
  narrow.verticalBorders = {0, 8};
  wide.depth = 8;
  wide.verticalBorders = {0, 10};
  s.resolutions = {{2.0f, wide}, {1.0f, narrow}};  // sorted by aspect when read
  struct Case {
    float aspect, depth, top;
  };
  const Case cases[] = {{0.5f, 12, 8}, {1.0f, 12, 8}, {1.5f, 10, 9}, {2.0f, 8, 10}, {3.0f, 8, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    const CameraOffsetSettings o = s.GetOffsetSettings(c.aspect);
    EXPECT_FLOAT_EQ(o.depth, c.depth);
    EXPECT_FLOAT_EQ(o.verticalBorders.y, c.top);
  }
  EXPECT_FALSE(w.log().Contains(engine::LogType::Error, ""));
  const CameraOffsetSettings none = ScreenResolutionSettings{}.GetOffsetSettings(1.7f);
  EXPECT_FLOAT_EQ(none.depth, 10);
  EXPECT_FLOAT_EQ(none.heightOffset, -2);
  EXPECT_FLOAT_EQ(none.viewAngle, -6);
  EXPECT_TRUE(w.log().Contains(engine::LogType::Error, "no resolutions"));
}

TEST_F(BattleCameraTest, AShakeFromTheAnimatorLastsTimeSquaredOnTheCameraNotTheRig) {
  engine::Camera* cam = engine::Camera::main();
  auto* shake = cam->gameObject().GetComponent<CamShake>();
  ASSERT_NE(shake, nullptr);
  const engine::Vector3 rig = follow->transform().position();
  KnockdownReactionSteps::Landed(hero);  // a knockdown's landing shakes by 0.3
  EXPECT_EQ(shake->RunningShakes(), 1);
  w.Steps(5);
  EXPECT_NE(cam->transform().localPosition(), engine::Vector3()) << "the camera moves";
  EXPECT_NEAR(follow->transform().position().x, rig.x, 0.01f) << "the rig does not";
  w.Steps(8);  // 0.26 s: time 0.5 lasts 0.25 s
  EXPECT_EQ(shake->RunningShakes(), 0);
  EXPECT_EQ(cam->transform().localPosition(), engine::Vector3());
}

TEST_F(BattleCameraTest, AHitsZoomFollowsItsCurveThenLetsGo) {
  ZoomSettings zoom;
  zoom.duration = 0.5f;
  zoom.zoom = -2;
  zoom.playerInFocus = true;
  zoom.zoomCurve = engine::AnimationCurve::Linear(0, 1, 1, 1);
  hero->UnitAnimator()->Zoom(zoom);
  EXPECT_TRUE(follow->ZoomToPlayer);
  w.Steps(5);
  EXPECT_FLOAT_EQ(follow->Zoom, -2);
  EXPECT_LT(follow->transform().position().z, 10) << "the rig closes in";
  w.world.StepSeconds(0.5, 0.02);
  EXPECT_EQ(follow->Zoom, 0);
  EXPECT_FALSE(follow->ZoomToPlayer);
}

}  // namespace
