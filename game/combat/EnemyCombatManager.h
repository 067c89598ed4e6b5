#pragma once
// The enemy's combat hub: the enemy around it is its current target (unless told otherwise,
// the first unit of the player's side, UnitType::Player, in creation order). A hit handled also ends the enemy's block pose when it goes back to idle.

#include "engine/core/Object.h"
#include "game/combat/CombatManager.h"

namespace game {

class EnemyCombatManager : public CombatManager {
 public:
  engine::Ref<AbstractUnit> unitTarget;

  AbstractUnit* Target();
  void ComboCompleted() override {}
  void ComboInterrupted() override {}
  void Ready() override;
  std::vector<AbstractUnit*> EnemyAround() const override;
  void ForEachEnemyAround(const std::function<void(AbstractUnit*)>& visit) const override;
  float MinDistanceToTarget() override;
  bool IsNearbyEnemyDown() override;
};

}  // namespace game
