#pragma once
// A jump's destination: a fixed point, or an object followed while it exists.
//
// - Made with a point, or with a transform (its object is held weakly; the point starts as
//   the transform's position at construction).
// - Position: while the followed object exists, its position + the offset (that position is
//   remembered); otherwise the point + the offset, the point being the last position read
//   from the object, so a target destroyed mid-jump leaves the jump heading where it was
//   last seen instead of the world origin.
// - SetOffset replaces the offset (zero at first).

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/skills/targeting/ITargetPositionProvider.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class TargetPositionProvider : public ITargetPositionProvider {
 public:
  explicit TargetPositionProvider(const engine::Vector3& position) : _targetPosition(position) {}
  explicit TargetPositionProvider(engine::Transform* target);

  engine::Vector3 Position() override;
  void SetOffset(const engine::Vector3& offset) override { _offset = offset; }
  engine::Vector3 Offset() const { return _offset; }

 private:
  engine::Ref<engine::GameObject> _target;
  engine::Vector3 _targetPosition;
  engine::Vector3 _offset;
};

}  // namespace game
