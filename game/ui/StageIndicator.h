#pragma once
// One stage's mark on the fight's progress bar: its background, and the `progress` picture
// over it, shown while the stage is complete.

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

class StageIndicator : public engine::Component {
 public:
  StageIndicator() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  engine::Ref<engine::Image> bg;
  engine::Ref<engine::Image> progress;

  void SetIsComplete(bool value) {
    if (engine::Image* image = progress.Get()) image->gameObject().SetActive(value);
  }
};

}  // namespace game
