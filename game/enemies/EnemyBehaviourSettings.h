#pragma once
// How an enemy fights, from its preset's "behaviour": the tree file it runs (relative to the
// content root), the pause before its first attack ("attackDelay", seconds, min and max: the
// trees' "WaitMin"/"WaitMax"), the pause after each attack ("attackInterval", drawn from min
// to max), the attacks in a row it may make, how it waits between attacks ("waitTactics"), its defence and evasion chances (percent).

#include <string>

#include "engine/json/FieldTable.h"
#include "engine/math/Vector2.h"
#include "game/enemies/WaitTacticSettings.h"

namespace game {

struct EnemyBehaviourSettings {
  std::string behaviour;
  engine::Vector2 attackDelay;
  engine::Vector2 attackInterval;
  int maxAttacksInARow = 2;
  WaitTacticSettings waitTactics;
  float defendChance = 0;
  float evasionChance = 0;
  bool canDefendDuringAttack = false;

  static const engine::FieldTable<EnemyBehaviourSettings>& JsonFields();
};

}  // namespace game
