#pragma once
// The names of the changeable stats (skills and passive effects alter them through
// decorators). Configuration records name stats by these texts. GetUnitStats(): a new set
// with every name at 0, in this order.

#include <string>

#include "game/units/Stats.h"

namespace game {

struct StatsUtility {
  static inline const std::string EVASION_CHANCE = "evasionChance";
  static inline const std::string DEFENCE_CHANCE = "defenceChance";
  static inline const std::string KNOCK_DOWN_DURATION = "knockDuration";
  static inline const std::string GROUND_HIT_DURATION = "groundHitDuration";
  static inline const std::string KNOCK_DOWN_STANDUP_DURATION = "knockStandupDuration";
  static inline const std::string ATTACK_POWER_SCALER = "attackPowerScaler";
  static inline const std::string ATTACK_POWER_MINIMAL = "attackPowerMinimal";
  static inline const std::string BASE_DAMAGE = "baseDamage";
  static inline const std::string BASE_ARMOR = "baseArmor";
  static inline const std::string EXPERIENCE_FOR_KILL = "expForKill";
  static inline const std::string EXPERIENCE_FOR_KILL_BONUS = "expForKillBonus";
  static inline const std::string SOFT_FOR_KILL = "softForKill";
  static inline const std::string SOFT_FOR_KILL_BONUS = "softForKillBonus";
  static inline const std::string VAMPIRISM_CHANCE = "vampirismChance";
  static inline const std::string VAMPIRISM_VALUE = "vampirismValue";
  static inline const std::string CRIT_VALUE = "critValue";
  static inline const std::string CRIT_CHANCE = "critChance";
  static inline const std::string ATTACK_POWER_HEALTH_BONUS_SCALER = "attackPowerBonusScaler";
  static inline const std::string ATTACK_POWER_COMBO_BONUS_SCALER = "attackPowerComboBonusScaler";
  static inline const std::string AIR_LAUNCH_BONUS_ATTACK = "airLaunchBonusAttack";
  static inline const std::string KNOCK_OFF_THROW_SKILL = "knockOffOnThrowSkill";
  // Invulnerable while above 0.
  static inline const std::string INVULNERABLE = "invulnerable";

  static Stats GetUnitStats();
};

}  // namespace game
