#pragma once
// What the unit's own parts (locomotion, animator, targeting) ask of its combat hub. The
// hub component implements it next to engine::Component, so AbstractUnit::Combat() finds it
// on the unit's object. A unit without a hub reads as: no reaction and no skill running,
// nobody around.

#include <vector>

namespace game {

class AbstractUnit;

class IUnitCombat {
 public:
  virtual ~IUnitCombat() = default;
  // Some reaction (hit, knockdown, ...) is running on the unit.
  virtual bool HasActiveReactions() const = 0;
  // Some active skill of the unit is running.
  virtual bool HasActiveSkills() const = 0;
  // The animation event "Ready": the unit goes back to IDLE while alive.
  virtual void Ready() = 0;
  // The enemies around the unit, in the hub's order.
  virtual std::vector<AbstractUnit*> EnemyAround() const = 0;
  // The targets of the unit's last attack.
  virtual std::vector<AbstractUnit*> LastAttackTargets() const = 0;
};

}  // namespace game
