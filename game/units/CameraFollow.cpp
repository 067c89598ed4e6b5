#include "game/units/CameraFollow.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace game {

void CameraFollow::LateUpdate() {
  engine::GameObject* target = _target.Get();
  if (!target) return;
  engine::Vector3 p = transform().position();
  const float goal = target->transform().position().x;
  const float k = _snapped ? std::min(1.0f, engine::Time::deltaTime() * sharpness) : 1.0f;
  _snapped = true;
  p.x += (goal - p.x) * k;
  transform().setPosition(p);
}

}  // namespace game
