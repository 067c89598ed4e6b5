/*
 * Ties the JSON keys of a unit's combat values to the members of UnitStats, so records can be
 * handled through one table instead of field by field.
 */
#include "game/units/UnitStats.h"

namespace game {

const engine::FieldTable<UnitStats>& UnitStats::JsonFields() {
  using S = UnitStats;
  // Built on the first call and shared by later ones; the rows hold pointers to members, not
  // values, so one table serves every UnitStats object. The quoted keys are independent of the
  // member names: renaming a member leaves existing records matching, while changing a string does
  // not. A new member needs its own row here, or the table does not know it.
  static const auto table = engine::FieldTable<S>()
                                .Field("defenceIncomeDamage", &S::defenceIncomeDamage)
                                .Field("comboResetTime", &S::comboResetTime)
                                .Field("hitZRange", &S::hitZRange)
                                .Field("attackZRange", &S::attackZRange)
                                .Field("GroundHitDuration", &S::GroundHitDuration)
                                .Field("KnockdownLayingDuration", &S::KnockdownLayingDuration)
                                .Field("KnockdownUpForce", &S::KnockdownUpForce)
                                .Field("KnockbackForce", &S::KnockbackForce)
                                .Field("KnockdownStandUpTime", &S::KnockdownStandUpTime)
                                .Field("hitThreshold", &S::hitThreshold)
                                .Field("canBeKnockdowned", &S::canBeKnockdowned)
                                .Field("CanDropWeapon", &S::CanDropWeapon)
                                .Field("invulnerableDuringJump", &S::invulnerableDuringJump)
                                .Field("hitDefenceForce", &S::hitDefenceForce)
                                .Field("groundAttackDistance", &S::groundAttackDistance)
                                .Field("runAttackDistance", &S::runAttackDistance)
                                .Field("deathDelay", &S::deathDelay)
                                .Field("keepNearAttackerDuration", &S::keepNearAttackerDuration)
                                .Field("keepNearAttackerDistance", &S::keepNearAttackerDistance);
  return table;
}

}  // namespace game
