/*
 * Builds a pulse from two scale tweens of equal length and a pause, then repeats it: duration 0.5
 * and delay 1 make a 2 second cycle.
 */
#include "game/foundation/screens/TweenUtility.h"

#include "engine/tween/Tweens.h"
#include "game/foundation/screens/SequenceFactory.h"

namespace game {

engine::Sequence TweenUtility::StartLoopScaling(engine::Transform& transform, const ScaleAnimationConfig& config,
                                                const engine::Vector3& baseScale) {
  engine::Sequence sequence = SequenceFactory::Create({
      engine::Tweens::Scale(transform, config.scale, config.duration).SetEase(config.ease),
      engine::Tweens::Scale(transform, baseScale, config.duration).SetEase(config.ease),
  });
  // Appended after both tweens, so the pause holds baseScale.
  sequence.AppendInterval(config.delay);
  sequence.SetLoops(config.loop);
  return sequence;
}

}  // namespace game
