/*
 * Scales damage by a multiplier looked up from the unit's attack power. GetOutputDamage turns the
 * resource into a focus value, GetMultiplication finds its record, and the field tables map the
 * records to their JSON keys.
 */
#include "game/combat/FocusMultiplicationConfig.h"

#include <algorithm>

#include "game/meta/IntResourcesService.h"
#include "game/units/AbstractUnit.h"
#include "game/meta/UnitResourcesList.h"
#include "game/units/UnitStatsManager.h"

namespace game {

const engine::FieldTable<FocusMultiplication>& FocusMultiplication::JsonFields() {
  static const auto table = engine::FieldTable<FocusMultiplication>()
                                .Field("Multiplication", &FocusMultiplication::Multiplication)
                                .Field("FocusBordes", &FocusMultiplication::FocusBordes);
  return table;
}

const engine::FieldTable<FocusMultiplicationConfig>& FocusMultiplicationConfig::JsonFields() {
  static const auto table = engine::FieldTable<FocusMultiplicationConfig>().Field(
      "FocusMultiplications", &FocusMultiplicationConfig::FocusMultiplications);
  return table;
}

const FocusMultiplication* FocusMultiplicationConfig::GetMultiplication(float focus) const {
  for (const FocusMultiplication& m : FocusMultiplications) {
    const float lo = std::min(m.FocusBordes.x, m.FocusBordes.y);
    const float hi = std::max(m.FocusBordes.x, m.FocusBordes.y);
    // With ends 1 and 2, a focus of 1 fails and 2 matches, so adjoining ranges never share a
    // value. Equal ends match nothing.
    if (lo < focus && focus <= hi) return &m;
  }
  return nullptr;
}

float FocusMultiplicationConfig::GetOutputDamage(float dmg, AbstractUnit* unit) const {
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  if (!stats || !stats->Resources) return dmg;
  // Dividing as float keeps the fraction: 150 attack power is a focus of 1.5.
  const float focus = static_cast<float>(stats->Resources->Amount(UnitResourcesList::attackPower)) / 100.0f;
  const FocusMultiplication* m = GetMultiplication(focus);
  return m ? dmg * m->Multiplication : dmg;
}

}  // namespace game
