/*
 * Knocks weapons out of a unit's hands within a single call. Accept clears the record, so Start
 * fails unless a record was set by another route. With one, Start sets HIT, drops through
 * DropCurrent and calls Complete itself, with no routine, so OnComplete picks the final state
 * before Start returns.
 */
#include "game/combat/reactions/DropWeaponReaction.h"

#include "game/combat/CombatManager.h"
#include "game/combat/IReactionVisitor.h"
#include "game/combat/reactions/KnockdownReactionSteps.h"
#include "game/units/AbstractUnit.h"
#include "game/units/IWeaponsManager.h"
#include "game/units/UnitStatsManager.h"

namespace game {

using Steps = KnockdownReactionSteps;

void DropWeaponReaction::Accept(IReactionVisitor& visitor, const DamageObjectPtr& receivedDamage) {
  // Parameters come only from a sequence's record: started by type alone it does nothing.
  visitor.Visit(*this, receivedDamage);
  SetRecord(nullptr);
}

bool DropWeaponReaction::DropCurrent(const DropWeaponReactionData& data) {
  AbstractUnit* unit = Unit();
  IWeaponsManager* weapons = unit ? unit->gameObject().GetComponent<IWeaponsManager>() : nullptr;
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  if (!weapons || !stats || !weapons->IsEquipped() || !stats->unitStats.CanDropWeapon) return false;
  weapons->DropCurrentWeapon(data.DestroyWeapon, data.DropForce);
  return true;
}

void DropWeaponReaction::Start() {
  DropWeaponReactionData* data = Data();
  if (!data) {
    SetStatus(SkillStatus::Failed);
    return;
  }
  Steps::SetState(Unit(), UNITSTATE::HIT);
  // The condition makes the first drop and the loop the others: if two droppable weapons come to
  // hand in turn, the third call finds none equipped, returns false and ends the loop.
  if (DropCurrent(*data) && data->DropAll)
    while (DropCurrent(*data)) {
    }
  Complete();
}

void DropWeaponReaction::OnComplete() {
  DropWeaponReactionData* data = Data();
  // A state other than IDLE replaces the call to Ready.
  if (data && data->CompleteState != UNITSTATE::IDLE) {
    Steps::SetState(Unit(), data->CompleteState);
    return;
  }
  if (CombatManager* hub = Combat()) hub->Ready();
}

void DropWeaponReaction::OnInterrupt() {
  if (CombatManager* hub = Combat()) hub->Ready();
}

}  // namespace game
