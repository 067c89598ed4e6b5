/*
 * Gives a landing point that outlives its target, because each read of the live object overwrites
 * the remembered point.
 */
#include "game/skills/targeting/TargetPositionProvider.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

TargetPositionProvider::TargetPositionProvider(engine::Transform* target) {
  if (!target) return;
  _target = &target->gameObject();
  _targetPosition = target->position();
}

engine::Vector3 TargetPositionProvider::Position() {
  // The offset is added on return and never stored in the point, so repeated calls do not pile it
  // up.
  if (engine::GameObject* target = _target.Get()) _targetPosition = target->transform().position();
  return _targetPosition + _offset;
}

}  // namespace game
