/*
 * Gives the configured price and checks or takes an amount of a unit's attack power, both through
 * one lookup that yields null when the unit has no such resource.
 */
#include "game/skills/AttackPowerCost.h"

#include "game/foundation/config/ConfigData.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/UnitResourcesList.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AttackPowerSettings.h"
#include "game/units/UnitStatsManager.h"

namespace game {

namespace {

// Any missing link, from the unit to the registered resource, gives null, which makes Affords and
// Spend answer false even for an amount of zero.
IntResourcesService* Resources(AbstractUnit* unit) {
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  if (!stats || !stats->Resources || !stats->Resources->Storage().IsRegistered(UnitResourcesList::attackPower))
    return nullptr;
  return stats->Resources.get();
}

}  // namespace

int AttackPowerCost::ForUltimate() { return ConfigData::GetOrDefault<AttackPowerSettings>().attackPowerForUltimate; }

bool AttackPowerCost::Affords(AbstractUnit* unit, int amount) {
  IntResourcesService* resources = Resources(unit);
  return resources && resources->Amount(UnitResourcesList::attackPower) >= amount;
}

bool AttackPowerCost::Spend(AbstractUnit* unit, int amount) {
  IntResourcesService* resources = Resources(unit);
  return resources && resources->Storage().TrySpend(UnitResourcesList::attackPower, amount);
}

}  // namespace game
