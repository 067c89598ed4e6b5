#pragma once
// Owns a unit's stats: the changeable set (decorated by skills and passive effects), the
// static set (fixed from its UnitStats), its own integer store (health, attack power, hit
// count, rank, level) and the flags the damage code reads.
//
// InitStats(key, stats, levels, changeable defaults, static defaults, attack power), in order:
//  1. keeps the key; copies canBeKnockdowned and invulnerableDuringJump;
//  2. the store: IntResourcesService named by the key, negatives refused, never saving
//     "attackPower", "health", "takedHits" (each + key); where unset "rank" 1, "unitLevel" 1,
//     "attackPower" = the given power; the limit of "attackPower" = the configuration's
//     AttackPowerSettings.attackPowerLimit ("rank" and "unitLevel" are saved per key, so a
//     saved level replaces the 1);
//  3. the level from "unitLevel"; 4. HealthSystem.Init(baseHealth of that level);
//  5. changeable: the defaults, then "groundHitDuration", "knockDuration",
//     "knockStandupDuration", "attackPowerScaler", "attackPowerMinimal", then the level's
//     baseStats in order (known names take the value, others are appended);
//  6. static: the defaults, then the twelve values of UnitStats in table order.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "game/units/LevelPumpingModel.h"
#include "game/units/Stats.h"
#include "game/units/UnitComponent.h"
#include "game/units/UnitDecoratedStatsStorage.h"
#include "game/units/UnitSounds.h"
#include "game/units/UnitStats.h"

namespace game {

class HealthSystem;
class IntResourcesService;
class UnitState;
struct AttackPowerSettings;

class UnitStatsManager : public UnitComponent {
 public:
  UnitStatsManager();
  ~UnitStatsManager() override;

  UnitSounds sounds;
  UnitDecoratedStatsStorage ChangeableStats;
  Stats StaticStats;
  std::unique_ptr<IntResourcesService> Resources;
  bool InvulnerableDuringJump = false;
  bool CanBeKnockdowned = true;
  // The unit's combat values and level table as given to InitStats.
  UnitStats unitStats;
  LevelPumpingModel levels;

  HealthSystem* Health();
  UnitState* State();

  bool IsDead() const { return _isDead; }
  void IsDead(bool value) { _isDead = value; }
  // Current HP above 0 and not marked dead.
  bool IsAlive();
  float CurrentHP();
  float MaxHP();
  bool TakeDamageOnly() const { return _takeDamageOnly; }
  void TakeDamageOnly(bool value) { _takeDamageOnly = value; }
  // State KNOCKDOWNGROUNDED, KNOCKDOWN or GROUNDHIT.
  bool IsKnockDowned();
  // The configuration's record (its defaults, with the store's error, when it has none).
  static const AttackPowerSettings& GetAttackPowerSettings();
  const std::string& UnitKey() const { return _key; }

  void InitStats(const std::string& key, const UnitStats& stats, const LevelPumpingModel& levelTable,
                 Stats changeableDefaults, Stats staticDefaults, int attackPower);

 private:
  void InitResources(const std::string& key, int attackPower);

  engine::Ref<HealthSystem> _health;
  engine::Ref<UnitState> _state;
  std::string _key;
  bool _isDead = false;
  bool _takeDamageOnly = false;
};

}  // namespace game
