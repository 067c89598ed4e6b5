/*
 * Adapts the melee combo to enemies, adding a condition on the target to the availability test and
 * its own start of the attack. Both look up the target through the unit's combat manager on each
 * call, so a change of target counts at once. A start without a prepared attack is logged and
 * interrupted.
 */
#include "game/skills/melee/BotActiveAttackSkill.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/combat/EnemyCombatManager.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitState.h"

namespace game {

AbstractUnit* BotActiveAttackSkill::EnemyTarget() {
  auto* enemy = dynamic_cast<EnemyCombatManager*>(Combat());
  return enemy ? enemy->Target() : nullptr;
}

bool BotActiveAttackSkill::CanAttackInAir() {
  AbstractUnit* target = EnemyTarget();
  AbstractMovement* movement = target ? target->Movement() : nullptr;
  // Despite the name, this is true while the target is on the ground.
  return movement && movement->IsOnGround();
}

bool BotActiveAttackSkill::IsAvailable() { return ActiveAttackSkill::IsAvailable() && CanAttackInAir(); }

void BotActiveAttackSkill::StartAttack() {
  if (IsAttackPrepared()) {
    SetState(UNITSTATE::ATTACK);
    // Requested up front, as no button press will ask for an enemy's next attack.
    continueAttack = true;
    StartSkillSequence();
    return;
  }
  AbstractUnit* unit = Unit();
  UnitState* state = unit ? unit->State() : nullptr;
  AbstractUnit* target = EnemyTarget();
  AbstractMovement* targetMovement = target ? target->Movement() : nullptr;
  const bool targetOnGround = targetMovement && targetMovement->IsOnGround();
  const std::string comboName = selectedCombo ? selectedCombo->name : std::string("none");
  engine::Debug::LogError(
      engine::Format("Can't start attack in {0} state, index of attack", state ? UnitStateName(state->State()) : "UNKNOWN") +
      engine::Format(" {0} combo {1}", currentAttackIndex, comboName) +
      engine::Format(" playerOnGround {0}", targetOnGround) + engine::Format(" canAttackInAir {0}", CanAttackInAir()));
  // Comes after the log, because ending the attack resets the index the message reports.
  Interrupt();
}

}  // namespace game
