/*
 * Ties the JSON keys of an enemy's fighting settings to the struct's members through one shared
 * table.
 */
#include "game/enemies/EnemyBehaviourSettings.h"

namespace game {

const engine::FieldTable<EnemyBehaviourSettings>& EnemyBehaviourSettings::JsonFields() {
  using S = EnemyBehaviourSettings;
  // A function-local static is built on the first call and lives until the program ends, so the
  // returned reference stays valid. A member without a row here is not reached through this table.
  static const auto table = engine::FieldTable<S>()
                                .Field("behaviour", &S::behaviour)
                                .Field("attackDelay", &S::attackDelay)
                                .Field("attackInterval", &S::attackInterval)
                                .Field("maxAttacksInARow", &S::maxAttacksInARow)
                                .Field("waitTactics", &S::waitTactics)
                                .Field("defendChance", &S::defendChance)
                                .Field("evasionChance", &S::evasionChance)
                                .Field("canDefendDuringAttack", &S::canDefendDuringAttack);
  return table;
}

}  // namespace game
