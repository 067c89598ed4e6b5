#pragma once
// A unit's weapons as the reactions and the hero's controls see them (the weapons manager
// component on the unit's object implements it).

#include "engine/math/Vector3.h"

namespace game {

class IWeaponsManager {
 public:
  virtual ~IWeaponsManager() = default;
  // Some weapon is held.
  virtual bool IsEquipped() const = 0;
  // Lets go of the current weapon: destroyed, or thrown with `force` and left lying around.
  virtual void DropCurrentWeapon(bool destroy, const engine::Vector3& force) = 0;
};

}  // namespace game
