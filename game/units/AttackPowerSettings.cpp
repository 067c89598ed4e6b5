/*
 * Pairs the attack-power members with their content keys, in one table shared by later callers.
 */
#include "game/units/AttackPowerSettings.h"

namespace game {

const engine::FieldTable<AttackPowerSettings>& AttackPowerSettings::JsonFields() {
  using A = AttackPowerSettings;
  // Initialised once, on the first call, and kept until the program ends, so callers may hold the
  // reference.
  static const auto table = engine::FieldTable<A>()
                                .Field("attackPowerLimit", &A::attackPowerLimit)
                                .Field("attackPowerForUltimate", &A::attackPowerForUltimate)
                                .Field("attackPowerMinimal", &A::attackPowerMinimal)
                                .Field("attackPowerScale", &A::attackPowerScale);
  return table;
}

}  // namespace game
