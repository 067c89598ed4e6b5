#pragma once
// Sets one bool parameter of an animator (props and UI models switch a pose with it).

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace game {

class AnimatorHelper : public engine::Component {
 public:
  AnimatorHelper() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  engine::Ref<engine::Animator> controller;
  std::string parameterName;

  void SetBool(bool value) {
    if (engine::Animator* a = controller.Get()) a->SetBool(parameterName, value);
  }
};

}  // namespace game
