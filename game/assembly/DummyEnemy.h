#pragma once
// The simplest enemy unit: it stands where it is put and dies when its health runs out
// (test scenes, benchmarks, the training stage). Death: marked dead, state DEATH, the death
// animation, the body stopped, the "Ignore Raycast" layer, then the enemy registry's
// enemy-death event. Revive undoes it with full health.

#include "game/units/AbstractUnit.h"

namespace game {

class DummyEnemy : public AbstractUnit {
 public:
  DummyEnemy() { unitType = UnitType::Enemy; }

  void RequestDeath() override;
  void Death() override;
  void Revive() override;
  void ResetState() override;
};

}  // namespace game
