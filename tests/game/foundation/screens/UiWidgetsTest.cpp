// UI widgets: curve assets, the scale pulse, the press animation of buttons and the joint
// that keeps a rectangle on another's border.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/screens/AnimatedImage.h"
#include "game/foundation/screens/CurveData.h"
#include "game/foundation/screens/RectTransformJoint.h"
#include "game/foundation/screens/UIScalableObject.h"
#include "game/foundation/screens/UiSettings.h"
#include "tests/fixtures/TestWorld.h"
#include "tests/fixtures/UiDriver.h"

using namespace game;
using engine::RectTransform;
using engine::Vector3;
using testing_support::TestWorld;
using testing_support::UiDriver;

namespace {

TEST(CurveDataTest, LoopingCurvesWrapTheirTime) {
  CurveData data;
  data.curve = engine::AnimationCurve::Linear(0, 0, 4, 4);  // value = time
  data.loopLength = 1;
  data.loopCurve = true;
  // With a loop length of 1 the time 2.5 wraps to 0.5, and the curve returns its time as its
  // value. The curve itself reaches to 4, so the unwrapped reads below give 2.5 and not a clamped
  // end value.
  EXPECT_FLOAT_EQ(data.GetValue(2.5f), 0.5f);
  EXPECT_FLOAT_EQ(data.GetValue(0.75f), 0.75f);
  EXPECT_FLOAT_EQ(data.GetDltValue(0.25f), 0.25f);
  data.loopCurve = false;
  EXPECT_FLOAT_EQ(data.GetValue(2.5f), 2.5f);
  data.loopCurve = true;
  data.loopLength = 0;  // never wraps, never divides by zero
  EXPECT_FLOAT_EQ(data.GetValue(2.5f), 2.5f);
}

// Holds one pulse from scale 1 to 2 over 0.5 s on an object that starts inactive. Each test can
// thus set the fields first and then start the pulse by activating the object. The trace is
// declared before the world so that it outlives the component whose stop event writes to it.
struct ScalableFixture : ::testing::Test {
  std::vector<std::string> trace;
  TestWorld world;
  engine::GameObject* obj = world.engine().CreateGameObject("pulse", false);
  UIScalableObject* pulse = obj->AddComponent<UIScalableObject>();

  void SetUp() override {
    pulse->startScale = Vector3::one();
    pulse->finalScale = Vector3(2, 2, 2);
    pulse->animationLength = 0.5f;
    // The text records whether the pulse still counted as scaling when the event was raised, so a
    // comparison with "stop" also checks the order of the two.
    pulse->stopEvent.Add([this] { trace.push_back(pulse->IsScaling() ? "stop while scaling" : "stop"); });
  }
  float ScaleX() const { return obj->transform().localScale().x; }
  // Scale x after each of `frames` frames of 0.125 s (a quarter of the pass).
  std::vector<float> Run(int frames) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i) {
      world.Step(0.125);
      out.push_back(ScaleX());
    }
    return out;
  }
  static void ExpectNear(const std::vector<float>& got, const std::vector<float>& want) {
    // Stops this helper on a size mismatch, so the loop below cannot index past the end of the
    // shorter list.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4f) << "frame " << i;
  }
};

TEST_F(ScalableFixture, OnePassWithoutLoopThenStopsAndRaisesTheStopEvent) {
  pulse->loop = false;
  pulse->loopType = LoopType::Repeat;
  obj->SetActive(true);  // playOnAwake
  EXPECT_TRUE(pulse->IsScaling());
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
  // Four frames of 0.125 s fill the pass. The fifth shows that the final scale is kept and that
  // the stop event is not raised a second time.
  ExpectNear(Run(5), {1.25f, 1.5f, 1.75f, 2.0f, 2.0f});
  EXPECT_EQ(trace, std::vector<std::string>{"stop"});  // StopScaling ran first
  EXPECT_FALSE(pulse->IsScaling());
}

TEST_F(ScalableFixture, LoopsRepeatOrPingPongWhileActive) {
  pulse->loopType = LoopType::PingPong;
  obj->SetActive(true);
  // PingPong turns at 2 and needs eight frames for a full round, so the next two frames climb
  // again just as the first two did.
  ExpectNear(Run(8), {1.25f, 1.5f, 1.75f, 2.0f, 1.75f, 1.5f, 1.25f, 1.0f});
  ExpectNear(Run(2), {1.25f, 1.5f});
  pulse->StopScaling();
  pulse->loopType = LoopType::Repeat;
  pulse->StartScaling();
  // Repeat jumps back at the end of a pass: the fourth frame lands on the end and already shows
  // the start scale 1, not 2.
  ExpectNear(Run(6), {1.25f, 1.5f, 1.75f, 1.0f, 1.25f, 1.5f});
  // Neither the end of a looping pass nor a direct call of StopScaling raises the stop event.
  EXPECT_TRUE(trace.empty());
}

TEST_F(ScalableFixture, ADeactivatedLoopStartsAgainOnActivation) {
  obj->SetActive(true);
  // Leaves the scale at 1.75, so a pulse that merely resumed after activation would not show 1
  // below.
  Run(3);
  obj->SetActive(false);
  EXPECT_FALSE(pulse->IsScaling());
  obj->SetActive(true);
  EXPECT_TRUE(pulse->IsScaling());
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);  // a fresh loop from the start
  ExpectNear(Run(1), {1.25f});
}

TEST_F(ScalableFixture, CurvesOffsetTheScaleAndAZeroLengthShowsTheEnd) {
  auto curve = std::make_shared<CurveData>();
  curve->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  curve->loopLength = 1;
  pulse->type = MoveType::Curve;
  pulse->curve = curve;
  pulse->curveSeed = Vector3(10, 0, 0);
  // The curve value is multiplied by the seed for each axis and added to the plain scale. At 0.5
  // the plain scale is 1.5 and x gains 10 * 0.5 = 5, while y has a seed of 0 and gains nothing.
  EXPECT_FLOAT_EQ(pulse->ScaleAt(0.5f).x, 1.5f + 5.0f);
  EXPECT_FLOAT_EQ(pulse->ScaleAt(0.5f).y, 1.5f);

  pulse->type = MoveType::Linear;
  pulse->animationLength = 0;
  obj->SetActive(true);
  // With a length of 0 there is no pass to divide by. Activation itself shows the final scale and
  // raises the stop event, before any frame is stepped.
  EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
  EXPECT_EQ(trace, std::vector<std::string>{"stop"});
  EXPECT_FALSE(pulse->IsScaling());
}

TEST(AnimatedImageTest, AQuickReleaseScalesBackFromWherePressReached) {
  TestWorld world;
  UiDriver driver{world};
  auto* settings = world.engine().CreateGameObject("UiSettings")->AddComponent<UiSettings>();
  settings->scaleDlt = Vector3(1, 1, 0);
  settings->touchAnimationDuration = 0.5f;
  settings->touchUpAnimationDuration = 0.5f;
  RectTransform* canvas = driver.MakeCanvas();
  RectTransform* rt = driver.MakeNode("Play", canvas, {0, 0}, {200, 100});
  rt->gameObject().AddComponent<engine::Image>();
  rt->gameObject().AddComponent<engine::Button>();
  auto* editing = canvas->gameObject().AddComponent<UiSettings>();
  editing->AddScaleEffectOnButtons();
  // The second call must find the effect already on the button. A second AnimatedImage would leave
  // two components driving one scale.
  editing->AddScaleEffectOnButtons();
  EXPECT_EQ(rt->gameObject().GetComponents<AnimatedImage>().size(), 1u);
  auto* anim = rt->gameObject().GetComponent<AnimatedImage>();
  ASSERT_NE(anim, nullptr);
  // This is scale one plus the scaleDlt of (1, 1, 0), so the depth axis keeps its scale.
  EXPECT_EQ(anim->maxScale, Vector3(2, 2, 1));

  ASSERT_TRUE(driver.Press("Play"));
  world.StepFrames(2, 0.1);  // 0.2 of 0.5 s (the press frame counted no time yet)
  const float reached = rt->transform().localScale().x;
  // After 0.2 of 0.5 s the scale is 1 + 0.4 = 1.4. One frame of 0.1 s is worth 0.2 of scale, so
  // the tolerance accepts a shift of about half a frame.
  EXPECT_NEAR(reached, 1.4f, 0.11f);
  EXPECT_TRUE(anim->IsPressing());
  driver.Release(0);
  EXPECT_FALSE(anim->IsPressing());
  EXPECT_TRUE(anim->IsReleasing());
  EXPECT_NEAR(rt->transform().localScale().x, reached, 0.11f);  // back from there, no jump
  // Longer than the 0.5 s release animation, so the scale must be back at one and the release
  // finished.
  world.StepSeconds(0.7, 0.1);
  EXPECT_TRUE(Vector3::Approximately(rt->transform().localScale(), Vector3::one()));
  EXPECT_FALSE(anim->IsReleasing());
}

TEST(RectTransformJointTest, KeepsTheConnectedRectOnTheAnchorsBorder) {
  TestWorld world;
  UiDriver driver{world};
  RectTransform* canvas = driver.MakeCanvas();
  RectTransform* anchor = driver.MakeNode("Target", canvas, {0, -300}, {200, 100});
  RectTransform* arrow = driver.MakeNode("Arrow", canvas, {0, 0}, {40, 40});
  auto* joint = world.engine().CreateGameObject("Joint")->AddComponent<RectTransformJoint>();
  joint->anchor = anchor;
  joint->connectedRect = arrow;
  joint->rotateConnected = true;

  const Vector3 a = anchor->position();
  joint->UpdateAngle(90);
  joint->Init();
  // The angle is counted clockwise from straight up, so 90 means the right border: half the width
  // of 200 away from the anchor's centre, at the same height. The matching rotation about z is
  // -90, read back as 270.
  EXPECT_NEAR(arrow->position().x, a.x + 100, 1e-3f);
  EXPECT_NEAR(arrow->position().y, a.y, 1e-3f);
  EXPECT_NEAR(arrow->transform().eulerAngles().z, 270, 1e-2f);

  // Looking from the screen centre: the anchor is straight below it, so the arrow sits on
  // the top edge, and it follows every frame.
  joint->lookFromCenter = true;
  world.Step();
  // The computed angle replaces the 90 set by hand above. From the anchor, the screen centre lies
  // straight up, which is angle 0 and half the height of 100 above the anchor's centre.
  EXPECT_NEAR(joint->angle, 0, 1e-3f);
  EXPECT_NEAR(arrow->position().x, a.x, 1e-3f);
  EXPECT_NEAR(arrow->position().y, a.y + 50, 1e-3f);
  EXPECT_EQ(engine::Screen::width(), 1920);  // the geometry above assumes the default screen
}

}  // namespace
