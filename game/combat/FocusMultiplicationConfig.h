#pragma once
// Damage multipliers by the attacker's attack power (configuration record
// "FocusMultiplicationConfig"). The focus is attackPower / 100; the first record whose range
// holds it (lower end excluded, upper end included; the ends in either order) gives the
// multiplier.

#include <vector>

#include "engine/json/FieldTable.h"
#include "engine/math/Vector2.h"

namespace game {

class AbstractUnit;

struct FocusMultiplication {
  float Multiplication = 1.1f;
  engine::Vector2 FocusBordes;

  static const engine::FieldTable<FocusMultiplication>& JsonFields();
};

struct FocusMultiplicationConfig {
  std::vector<FocusMultiplication> FocusMultiplications;

  // The first record whose range holds `focus`; null when none does.
  const FocusMultiplication* GetMultiplication(float focus) const;
  // `dmg` times the multiplier of the unit's focus (unchanged without a record).
  float GetOutputDamage(float dmg, AbstractUnit* unit) const;

  static const engine::FieldTable<FocusMultiplicationConfig>& JsonFields();
};

}  // namespace game
