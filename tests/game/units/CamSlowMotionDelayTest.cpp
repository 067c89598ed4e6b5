// Slow motion asked for through a unit's animator: restored after its real-time duration,
// and restored at once when the camera goes away mid-way (a scene reload, back to lobby).

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/Camera.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/CamSlowMotionDelay.h"
#include "tests/game/units/UnitTestWorld.h"

using namespace game;

namespace {

// Drives slow motion from the animator's request down to the global time scale and back. SetUp
// puts the slow motion component on a camera tagged MainCamera, and the tests call the hero's
// animator, so a scale change shows that the request reached that component. One test skips the
// animator and uses cameras of its own that it can destroy or deactivate. The time scale is static
// state shared by all of it.
class CamSlowMotionDelayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* cam = w.engine().CreateGameObject("MainCamera");
    cam->setTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    slow = cam->AddComponent<CamSlowMotionDelay>();
    w.Stage();
    animator = w.Hero()->UnitAnimator();
  }
  units_test::UnitTestWorld w;
  CamSlowMotionDelay* slow = nullptr;
  AbstractUnitAnimator* animator = nullptr;
};

TEST_F(CamSlowMotionDelayTest, FixedSlowMotionLastsItsRealDurationAndTheSecondCountsFromItsStart) {
  animator->SlowMotion(0.5f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
  // Requests at 0 s and 0.3 s, each 0.5 s long: the check at 0.6 s is past the first one's end
  // (0.5 s) and before the second's (0.8 s), the one at 0.9 s is past both.
  w.world.StepSeconds(0.3, 0.02);
  animator->SlowMotion(0.5f);
  w.world.StepSeconds(0.3, 0.02);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f) << "the first restore never happens";
  w.world.StepSeconds(0.3, 0.02);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(slow->IsSlowing());
}

TEST_F(CamSlowMotionDelayTest, CurveSlowMotionEndsAtOne) {
  // A value the curve must not be confused with: the checks below expect 0.4 and then 1, not 0.5.
  slow->gameTimeScale = 0.5f;
  animator->SlowMotion(SlowMotionSettings{0.4f, engine::AnimationCurve::Linear(0, 0.2f, 1, 0.6f)});
  w.world.StepSeconds(0.2, 0.02);
  // Halfway through 0.4 s the line from 0.2 to 0.6 stands at 0.4. One 0.02 s frame moves it by
  // 0.02, so the tolerance allows for a single frame of offset.
  EXPECT_NEAR(engine::Time::timeScale(), 0.4f, 0.03f);
  w.world.StepSeconds(0.3, 0.02);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(CamSlowMotionDelayTest, TheTimeScaleIsRestoredWhenTheCameraGoesAway) {
  struct Case {
    const char* name;
    bool destroy;
  };
  for (const Case& c : {Case{"camera destroyed", true}, Case{"camera deactivated", false}}) {
    SCOPED_TRACE(c.name);
    // Both cases share the static scale, so each starts from 1 whatever the one before it left.
    engine::Time::setTimeScale(1);
    engine::GameObject* cam = w.engine().CreateGameObject("Camera");
    cam->AddComponent<engine::Camera>();
    auto* delay = cam->AddComponent<CamSlowMotionDelay>();
    // Five seconds keep the delay from running out by itself within the few frames stepped here.
    delay->StartSlowMotionDelay(5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.3f);
    w.Steps(2);
    if (c.destroy)
      w.engine().Destroy(cam);
    else
      cam->SetActive(false);
    w.Steps(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
  }
}

}  // namespace
