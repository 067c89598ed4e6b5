#pragma once
// Anything a hit can reach: units (through their combat hub) and props.

#include "game/combat/DamageObject.h"

namespace game {

class IDamagable {
 public:
  virtual ~IDamagable() = default;
  virtual void TakeHit(const DamageObjectPtr& receivedDamage) = 0;
};

}  // namespace game
