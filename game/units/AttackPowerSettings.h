#pragma once
// The attack-power rules of every unit (configuration record "playerPower").
// attackPowerLimit: the largest value of a unit's "attackPower"; attackPowerForUltimate: what
// a fatality or the ultimate needs and spends; attackPowerMinimal and attackPowerScale: the
// defaults of the changeable stats "attackPowerMinimal" and "attackPowerScaler".

#include "engine/json/FieldTable.h"
#include "game/foundation/config/TunableSettings.h"

namespace game {

struct AttackPowerSettings : TunableSettings<AttackPowerSettings> {
  int attackPowerLimit = 100;
  int attackPowerForUltimate = 65;
  int attackPowerMinimal = 10;
  float attackPowerScale = 0.14f;

  static const engine::FieldTable<AttackPowerSettings>& JsonFields();
};

}  // namespace game
