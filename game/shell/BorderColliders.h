#pragma once
// The front and back walls of a level scene and the depth strip between them.
// Find(): the first active objects named "Collider1" and "Collider2" (in scene order);
// a missing first one is replaced by "ColliderR", a missing second one by "ColliderL".
// Measure(): with both walls carrying a box collider, the strip between their inner faces:
// near = the wall with the smaller world z (on a tie the first), far = the other;
// (near.z + near.size.z * near.scale.z * 0.5, far.z - far.size.z * far.scale.z * 0.5), with
// size.z the box's local depth and scale.z the wall's local scale on z. False (and `out`
// untouched) when a wall or its box is missing.

#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"

namespace game {

struct BorderColliders {
  engine::GameObject* c1 = nullptr;
  engine::GameObject* c2 = nullptr;

  static BorderColliders Find();
  bool Measure(engine::Vector2& out) const;
  // For messages: the wall's name and type ("Collider1 (GameObject)"), or empty for none.
  static std::string Describe(const engine::GameObject* wall);
};

}  // namespace game
