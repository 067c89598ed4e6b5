#pragma once
// What the unit and its own parts (locomotion, animator, targeting) ask of its combat hub. The
// hub component implements it next to engine::Component, so AbstractUnit::Combat() finds it
// on the unit's object. A unit without a hub reads as: no reaction and no skill running,
// nobody around.

#include <functional>
#include <memory>
#include <vector>

namespace game {

class AbstractUnit;
class DamageObject;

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
  // The same, one at a time and without a list (a hub with few enemies around overrides it,
  // so a per-frame target search allocates nothing).
  virtual void ForEachEnemyAround(const std::function<void(AbstractUnit*)>& visit) const {
    for (AbstractUnit* unit : EnemyAround()) visit(unit);
  }
  // The targets of the unit's last attack.
  virtual std::vector<AbstractUnit*> LastAttackTargets() const = 0;
  // A hit reaches the unit: a copy runs through its handler chain.
  virtual void TakeHit(const std::shared_ptr<DamageObject>& receivedDamage) = 0;
  // The hit check in front of the unit, with the unit as the attacker: the units hit (a list
  // the hub keeps, good until its next hit check).
  virtual const std::vector<AbstractUnit*>& CheckForHit(const DamageObject& dmg) = 0;
  // The unit's model, and with it its animator, was replaced (AbstractUnit::SetSkin): the
  // new animator is the one that hears the reactions from now on.
  virtual void AnimatorChanged() = 0;
};

}  // namespace game
