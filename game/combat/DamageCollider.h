#pragma once
// The hit box in front of the attacker: size x size x the attacker's "hitZRange", centred
// `height` above and `distance` in front of the anchor, all in world units before the
// attacker's scale.

#include "engine/math/Vector3.h"
#include "game/foundation/config/TunableSettings.h"

namespace game {

struct DamageCollider : TunableSettings<DamageCollider> {
  float size = 0;
  float distance = 0;
  float height = 0;

  DamageCollider() = default;
  DamageCollider(float sizeValue, float heightValue, float dist) : size(sizeValue), distance(dist), height(heightValue) {}

  // anchor + up x height x scale + dir x distance x scale.
  engine::Vector3 GetPosition(const engine::Vector3& anchorPosition, float scale, const engine::Vector3& dir) const {
    return anchorPosition + engine::Vector3(0, 1, 0) * (height * scale) + dir * (distance * scale);
  }
  // (size, size, zRange) x scale.
  engine::Vector3 GetSize(float scale, float zRange) const { return engine::Vector3(size, size, zRange) * scale; }

  static const engine::FieldTable<DamageCollider>& JsonFields();
};

}  // namespace game
