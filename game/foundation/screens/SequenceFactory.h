#pragma once
// Builds tween sequences that ignore the game's time scale: UI pulses and menus keep moving
// while the fight is paused or in slow motion.
//
// - Create(tweens): a new sequence on unscaled time with the tweens appended in the given
//   order; it plays at once. A tween that cannot be placed (empty, already in a sequence,
//   already started) is skipped with a warning; the rest keep their order.

#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace game {

struct SequenceFactory {
  static engine::Sequence Create(const std::vector<engine::Tween>& tweens);
};

}  // namespace game
