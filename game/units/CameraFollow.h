#pragma once
// The battle camera's follower. Least form: keeps the transform it follows; the framing of
// the hero and the enemies joins with the battle camera.

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class CameraFollow : public engine::Component {
 public:
  CameraFollow() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  // The x range of the world the camera shows (min, max); skills walk units back into it.
  engine::Vector2 areaBounds;

  void Follow(engine::Transform* target) { _target = target ? &target->gameObject() : nullptr; }
  engine::GameObject* Target() const { return _target.Get(); }

 private:
  engine::Ref<engine::GameObject> _target;
};

}  // namespace game
