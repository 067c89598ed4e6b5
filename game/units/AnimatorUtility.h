#pragma once
// SwitchAnimatorController(animator, preset): puts another preset in place keeping every
// float, int and bool parameter value of the same name (triggers are not kept), then applies
// it at once (advance by zero time). The clip starts over from the preset's default state.

#include <memory>

#include "engine/anim/Animator.h"

namespace game {

struct AnimatorUtility {
  static void SwitchAnimatorController(engine::Animator& animator, std::shared_ptr<const engine::AnimatorPreset> preset);
};

}  // namespace game
