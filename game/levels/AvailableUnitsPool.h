#pragma once
// Least form: no enemy types are unlocked yet, so nothing is ever new.

#include "game/levels/IAvailableUnits.h"

namespace game {

class AvailableUnitsPool : public IAvailableUnits {
 public:
  bool HasNew() const override { return false; }
};

}  // namespace game
