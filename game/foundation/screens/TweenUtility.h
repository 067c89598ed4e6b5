#pragma once
// Looping scale animations for pulsing UI and props.
//
// - ScaleAnimationConfig: `scale` (the scale to grow or shrink to), `duration` (seconds of
//   each way), `ease`, `delay` (seconds of pause after each cycle), `loop` (cycles; -1, the
//   default, is endless).
// - StartLoopScaling(transform, config, baseScale): starts and returns an unscaled-time
//   sequence: the local scale goes to config.scale over config.duration with config.ease,
//   back to baseScale the same way, then holds for config.delay; the whole repeats
//   config.loop times. The sequence is bound to the transform's object and dies with it;
//   the caller kills it to stop the pulse.

#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace game {

struct TweenUtility {
  struct ScaleAnimationConfig {
    engine::Vector3 scale;
    float duration = 0.0f;
    engine::Ease ease = engine::Ease::OutQuad;  // the tweens' default ease
    float delay = 0.0f;
    int loop = -1;
  };

  static engine::Sequence StartLoopScaling(engine::Transform& transform, const ScaleAnimationConfig& config,
                                           const engine::Vector3& baseScale);
};

}  // namespace game
