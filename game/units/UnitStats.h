#pragma once
// The combat values of a unit preset. Most become static or changeable stats when the unit
// is made (UnitStatsManager::InitStats); the rest are read directly.

#include "engine/json/FieldTable.h"

namespace game {

struct UnitStats {
  float defenceIncomeDamage = 0.1f;     // static "defDamageDecrease"
  float comboResetTime = 0.5f;          // static "comboResetDelay"
  float hitZRange = 2;                  // static "hitZRange"
  float attackZRange = 0.5f;            // static "attackZRange"
  float GroundHitDuration = 0;          // changeable "groundHitDuration"
  float KnockdownLayingDuration = 0;    // changeable "knockDuration"
  float KnockdownUpForce = 5;           // static "knockdownUpForce"
  float KnockbackForce = 4;             // static "knockdownForwardForce"
  float KnockdownStandUpTime = 0.8f;    // changeable "knockStandupDuration"
  float hitThreshold = 0.2f;            // read by reactions
  bool canBeKnockdowned = true;
  bool CanDropWeapon = false;
  bool invulnerableDuringJump = false;
  float hitDefenceForce = 1.5f;         // static "hitDefenceForce"
  float groundAttackDistance = 1.5f;    // static "groundedAttackRange"
  float runAttackDistance = 1;          // static "runAttackRange"
  float deathDelay = 1;                 // static "deathDelay"
  float keepNearAttackerDuration = 0.6f;  // static "keepDistanceDuration"
  float keepNearAttackerDistance = 1;     // static "keepDistanceRange"

  static const engine::FieldTable<UnitStats>& JsonFields();
};

}  // namespace game
