/*
 * Chains tweens end to end in one sequence, put on unscaled time before the first is appended.
 */
#include "game/foundation/screens/SequenceFactory.h"

namespace game {

engine::Sequence SequenceFactory::Create(const std::vector<engine::Tween>& tweens) {
  engine::Sequence sequence = engine::Sequence::Create().SetUpdate(true);
  for (const engine::Tween& tween : tweens) sequence.Append(tween);
  return sequence;
}

}  // namespace game
