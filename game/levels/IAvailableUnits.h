#pragma once
// The enemy types open to level generation.

namespace game {

class IAvailableUnits {
 public:
  virtual ~IAvailableUnits() = default;
  // Newly unlocked enemy types are waiting to be introduced.
  virtual bool HasNew() const = 0;
};

}  // namespace game
