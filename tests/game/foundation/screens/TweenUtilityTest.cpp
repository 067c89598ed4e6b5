// TweenUtility: the looping scale pulse.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/screens/TweenUtility.h"
#include "tests/fixtures/TestWorld.h"

using engine::Ease;
using engine::Vector3;
using game::TweenUtility;

TEST(TweenUtilityTest, LoopScalingGrowsShrinksPausesAndRepeatsOnUnscaledTime) {
  // The eased row follows OutQuad, 1 - (1 - t)^2. Half-way up, t = 0.5 gives 0.75, so the scale is
  // 1 + 0.75 = 1.75, and half-way down it is 2 - 0.75 = 1.25. A cycle takes five steps, so the
  // eleventh step is either the start of a third cycle (endless) or proof that the scale rests at
  // 1 after two.
  struct Case {
    const char* name;
    Ease ease;
    int loop;
    std::vector<float> scale;  // local scale x after each step of 0.25 s
    bool activeAtTheEnd;
  };
  // Each cycle: up over 0.5 s, down over 0.5 s, a pause of 0.25 s.
  const Case cases[] = {
      {"endless, linear", Ease::Linear, -1, {1.5f, 2.0f, 1.5f, 1.0f, 1.0f, 1.5f, 2.0f, 1.5f, 1.0f, 1.0f, 1.5f}, true},
      {"two cycles, eased",
       Ease::OutQuad,
       2,
       {1.75f, 2.0f, 1.25f, 1.0f, 1.0f, 1.75f, 2.0f, 1.25f, 1.0f, 1.0f, 1.0f},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the world so that it outlives it, because the completion callback keeps a
    // reference to this counter.
    int completes = 0;
    testing_support::TestWorld world;
    engine::Transform& t = world.engine().CreateGameObject("pulse")->transform();
    engine::Time::setTimeScale(0.0f);  // the pulse ignores the game's pause
    TweenUtility::ScaleAnimationConfig config;
    config.scale = Vector3(2.0f, 2.0f, 2.0f);
    config.duration = 0.5f;
    config.ease = c.ease;
    config.delay = 0.25f;
    config.loop = c.loop;
    engine::Sequence pulse = TweenUtility::StartLoopScaling(t, config, Vector3::one());
    pulse.OnComplete([&completes] { ++completes; });
    // This is the length of one cycle without its loops, 0.5 + 0.5 + 0.25, so the same value holds
    // for the endless pulse.
    EXPECT_FLOAT_EQ(pulse.Duration(false), 1.25f);
    for (std::size_t i = 0; i < c.scale.size(); ++i) {
      world.Step(0.25);
      EXPECT_FLOAT_EQ(t.localScale().x, c.scale[i]) << "step " << i + 1;
      EXPECT_EQ(t.localScale().x, t.localScale().z);
    }
    EXPECT_EQ(pulse.IsActive(), c.activeAtTheEnd);
    // An endless pulse must never report completion, and a finite one reports it once for the
    // whole run, not once per cycle.
    EXPECT_EQ(completes, c.activeAtTheEnd ? 0 : 1);
  }
}

TEST(TweenUtilityTest, LoopScalingDiesWithItsObject) {
  testing_support::TestWorld world;
  engine::GameObject* obj = world.engine().CreateGameObject("pulse");
  TweenUtility::ScaleAnimationConfig config;
  config.scale = Vector3(2.0f, 2.0f, 2.0f);
  config.duration = 0.5f;
  engine::Sequence pulse = TweenUtility::StartLoopScaling(obj->transform(), config, Vector3::one());
  world.Step(0.1);
  world.engine().Destroy(obj);
  // Only 0.4 s has passed in total, while going up and down takes 1 s. The pulse cannot have ended
  // by itself, so its end comes from the destroyed object.
  world.StepFrames(3, 0.1);
  EXPECT_FALSE(pulse.IsActive());
}
