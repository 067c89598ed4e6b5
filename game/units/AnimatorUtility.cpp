/*
 * Swaps an animator's preset and evaluates it straight away.
 */
#include "game/units/AnimatorUtility.h"

namespace game {

void AnimatorUtility::SwitchAnimatorController(engine::Animator& animator,
                                               std::shared_ptr<const engine::AnimatorPreset> preset) {
  animator.SetPreset(std::move(preset), true);
  // An inactive or disabled animator gets the preset but no zero-time step.
  if (animator.isActiveAndEnabled()) animator.Advance(0);
}

}  // namespace game
