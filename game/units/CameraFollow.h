#pragma once
// The battle camera's follower: the camera keeps the height, distance and angle it was
// placed with and slides along the level (world x) after the object it follows, closing
// `sharpness` of the gap per second (a jump to the target when it first appears), so the
// hero stays framed as he walks the strip. Without a target it stays where it is. The
// framing of the enemies, shakes and zooms join with the battle camera.

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game {

class CameraFollow : public engine::Component {
 public:
  CameraFollow() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
  }

  float sharpness = 6.0f;

  void Follow(engine::Transform* target) {
    _target = target ? &target->gameObject() : nullptr;
    _snapped = false;
  }
  engine::GameObject* Target() const { return _target.Get(); }

  void LateUpdate() override;

 private:
  engine::Ref<engine::GameObject> _target;
  bool _snapped = false;
};

}  // namespace game
