/*
 * Builds a unit's numbers from its preset and level table, then answers questions about its life
 * and knock-down state. InitStats has to run before Resources is used, since that pointer is empty
 * until then. It opens the store first because the level kept there picks the health and base
 * stats that follow. Health and state live in other components of the same object: the queries
 * look them up and give zero or false when there is none.
 */
#include "game/units/UnitStatsManager.h"

#include "engine/scene/GameObject.h"
#include "game/units/AttackPowerSettings.h"
#include "game/foundation/config/ConfigData.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/UnitResourcesList.h"
#include "game/units/HealthSystem.h"
#include "game/units/KeptComponent.h"
#include "game/units/StatsUtility.h"
#include "game/units/StaticStatsUtility.h"
#include "game/units/UnitState.h"

namespace game {

UnitStatsManager::UnitStatsManager() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
}

// Defined here, where IntResourcesService is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete the store.
UnitStatsManager::~UnitStatsManager() = default;

HealthSystem* UnitStatsManager::Health() {
  return KeptComponent(_health, [this] { return gameObject().GetComponent<HealthSystem>(); });
}

UnitState* UnitStatsManager::State() {
  return KeptComponent(_state, [this] { return gameObject().GetComponent<UnitState>(); });
}

// A unit without a HealthSystem reads 0 HP and so counts as not alive. The dead flag wins over
// health: 50 HP after IsDead(true) is still not alive.
bool UnitStatsManager::IsAlive() { return CurrentHP() > 0 && !_isDead; }

float UnitStatsManager::CurrentHP() {
  HealthSystem* h = Health();
  return h ? h->CurrentHp() : 0.0f;
}

float UnitStatsManager::MaxHP() {
  HealthSystem* h = Health();
  return h ? h->MaxHp() : 0.0f;
}

bool UnitStatsManager::IsKnockDowned() {
  UnitState* s = State();
  if (!s) return false;
  const UNITSTATE st = s->State();
  return st == UNITSTATE::KNOCKDOWNGROUNDED || st == UNITSTATE::KNOCKDOWN || st == UNITSTATE::GROUNDHIT;
}

const AttackPowerSettings& UnitStatsManager::GetAttackPowerSettings() {
  return ConfigData::GetOrDefault<AttackPowerSettings>();
}

void UnitStatsManager::InitResources(const std::string& key, int attackPower) {
  // Replaces the store of an earlier InitStats, so references taken from the old one dangle.
  Resources = std::make_unique<IntResourcesService>(
      key,
      std::vector<ResourceId>{ResourceId(UnitResourcesList::attackPower.Id + key),
                              ResourceId(UnitResourcesList::health.Id + key),
                              ResourceId(UnitResourcesList::takedHits.Id + key)},
      false);
  IResourceOperations<int>& ops = Resources->ResourceOperations();
  ops.TryInitialize(UnitResourcesList::unitRank, 1);
  ops.TryInitialize(UnitResourcesList::unitLevel, 1);
  ops.TryInitialize(UnitResourcesList::attackPower, attackPower);
  ops.SetLimit(UnitResourcesList::attackPower, GetAttackPowerSettings().attackPowerLimit);
}

// Both default sets come by value and are moved into place, so the caller's own copies stay as
// they were. The dead flag is not reset in this method.
void UnitStatsManager::InitStats(const std::string& key, const UnitStats& stats, const LevelPumpingModel& levelTable,
                                 Stats changeableDefaults, Stats staticDefaults, int attackPower) {
  _key = key;
  unitStats = stats;
  levels = levelTable;
  CanBeKnockdowned = stats.canBeKnockdowned;
  InvulnerableDuringJump = stats.invulnerableDuringJump;

  InitResources(key, attackPower);
  const int level = Resources->Amount(UnitResourcesList::unitLevel);
  const LevelStats levelStats = levelTable.ForLevel(level, key);
  if (HealthSystem* h = Health()) h->Init(levelStats.baseHealth);

  const AttackPowerSettings& power = GetAttackPowerSettings();
  ChangeableStats = UnitDecoratedStatsStorage(std::move(changeableDefaults));
  ChangeableStats.AddStat(Stat(StatsUtility::GROUND_HIT_DURATION, stats.GroundHitDuration));
  ChangeableStats.AddStat(Stat(StatsUtility::KNOCK_DOWN_DURATION, stats.KnockdownLayingDuration));
  ChangeableStats.AddStat(Stat(StatsUtility::KNOCK_DOWN_STANDUP_DURATION, stats.KnockdownStandUpTime));
  ChangeableStats.AddStat(Stat(StatsUtility::ATTACK_POWER_SCALER, power.attackPowerScale));
  ChangeableStats.AddStat(Stat(StatsUtility::ATTACK_POWER_MINIMAL, static_cast<float>(power.attackPowerMinimal)));
  // The level's stats go in last so that a level can override the values just added, for example
  // with its own GROUND_HIT_DURATION.
  for (const Stat& s : levelStats.baseStats) ChangeableStats.AddStat(s);

  StaticStats = std::move(staticDefaults);
  using SS = StaticStatsUtility;
  // The preset's values follow the defaults, so a default of the same name gives way. They are
  // copied: changing unitStats afterwards does not reach this set.
  StaticStats.AddStat(Stat(SS::HIT_Z_RANGE, stats.hitZRange));
  StaticStats.AddStat(Stat(SS::ATTACK_Z_RANGE, stats.attackZRange));
  StaticStats.AddStat(Stat(SS::DEFENCE_DAMAGE_DECREASE, stats.defenceIncomeDamage));
  StaticStats.AddStat(Stat(SS::COMBO_RESET_DELAY, stats.comboResetTime));
  StaticStats.AddStat(Stat(SS::KNOCK_DOWN_UP_FORCE, stats.KnockdownUpForce));
  StaticStats.AddStat(Stat(SS::KNOCK_DOWN_FORWARD_FORCE, stats.KnockbackForce));
  StaticStats.AddStat(Stat(SS::HIT_DEFENCE_FORCE, stats.hitDefenceForce));
  StaticStats.AddStat(Stat(SS::GROUNDED_ATTACK_RANGE, stats.groundAttackDistance));
  StaticStats.AddStat(Stat(SS::RUN_ATTACK_RANGE, stats.runAttackDistance));
  StaticStats.AddStat(Stat(SS::DEATH_DELAY, stats.deathDelay));
  StaticStats.AddStat(Stat(SS::KEEP_DISTANCE_DURATION, stats.keepNearAttackerDuration));
  StaticStats.AddStat(Stat(SS::KEEP_DISTANCE_RANGE, stats.keepNearAttackerDistance));
}

}  // namespace game
