#pragma once
// The numbers and flags of one hit. Tunable: remote JSON may override the fields by name.

#include "game/foundation/config/TunableSettings.h"

namespace game {

struct DamageData : TunableSettings<DamageData> {
  float damage = 0;
  int focus = 0;
  bool knockDown = false;
  bool fallAndStandUp = false;
  bool isGroundAttack = false;
  bool defenceOverride = false;
  bool trueStrike = false;
  bool canBeFinal = false;
  bool isAutoAttackNext = false;

  static const engine::FieldTable<DamageData>& JsonFields();
};

}  // namespace game
