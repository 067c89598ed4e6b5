// SequenceFactory: tweens appended in order, on unscaled time.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/LogType.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/screens/SequenceFactory.h"
#include "tests/fixtures/TestWorld.h"

using engine::Ease;
using engine::Tweens;
using engine::Vector3;

// Each tween lasts 0.2 s, which is two steps of 0.1 s, so the sequence ends on the fourth step.
// The time scale is 0 throughout, so a tween that ran on scaled time would never leave the origin.
TEST(SequenceFactoryTest, AppendsInOrderAndRunsWhileTheGameIsPaused) {
  testing_support::TestWorld world;
  engine::Transform& t = world.engine().CreateGameObject("mover")->transform();
  engine::Time::setTimeScale(0.0f);
  engine::Sequence sequence = game::SequenceFactory::Create({
      Tweens::MoveX(t, 1.0f, 0.2f).SetEase(Ease::Linear),
      Tweens::MoveY(t, 1.0f, 0.2f).SetEase(Ease::Linear),
  });
  // The y value stays 0 until x has reached 1. Tweens played side by side would already give (0.5,
  // 0.5) on the first step.
  const Vector3 expected[] = {{0.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 0.0f}};
  for (const Vector3& position : expected) {
    world.Step(0.1);
    EXPECT_TRUE(Vector3::Approximately(t.position(), position));
  }
  EXPECT_FALSE(sequence.IsActive());
}

TEST(SequenceFactoryTest, UnplaceableTweensAreSkippedAndTheRestKeepTheirOrder) {
  testing_support::TestWorld world;
  engine::Transform& t = world.engine().CreateGameObject("mover")->transform();
  engine::Tween y = Tweens::MoveY(t, 1.0f, 0.2f);
  // The default-built tween has nothing to place and is skipped. The first y is appended, and the
  // second is the same tween again, so it is refused with a warning. The length is therefore 0.2 s
  // and not 0.4 s.
  engine::Sequence sequence = game::SequenceFactory::Create({engine::Tween(), y, y});
  EXPECT_FLOAT_EQ(sequence.Duration(), 0.2f);
  EXPECT_TRUE(world.log().Contains(engine::LogType::Warning, "already belongs to a sequence"));
}
