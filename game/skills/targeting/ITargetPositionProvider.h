#pragma once
// Where a jump is headed: read afresh on every call, so a jump toward a moving target follows
// it.

#include "engine/math/Vector3.h"

namespace game {

class ITargetPositionProvider {
 public:
  virtual ~ITargetPositionProvider() = default;
  virtual engine::Vector3 Position() = 0;
  virtual void SetOffset(const engine::Vector3& offset) = 0;
};

}  // namespace game
