#pragma once
// The hero's combat hub: the enemies around are the active enemies of the level.

#include "game/combat/CombatManager.h"

namespace game {

class PlayerCombatManager : public CombatManager {
 public:
  void ComboCompleted() override {}
  void ComboInterrupted() override {}
  std::vector<AbstractUnit*> EnemyAround() const override;
  // The smallest distance to an active enemy the hero faces; the largest float without one.
  float MinDistanceToTarget() override;
  // Some active enemy the hero faces lies knocked down within "groundedAttackRange".
  bool IsNearbyEnemyDown() override;
};

}  // namespace game
