#pragma once
// The registry of live enemies. Least form: the static enemy-death event, raised once per
// enemy death with the dead unit (only when anyone listens). The registry, the attacker cap
// and the turn-taking rule join with the enemies.

#include "engine/core/Event.h"

namespace game {

class AbstractUnit;

class EnemyManager {
 public:
  static inline engine::Event<AbstractUnit*> EnemyDeath;

  static void Death(AbstractUnit* unit) {
    if (!EnemyDeath.Empty()) EnemyDeath.Raise(unit);
  }
};

}  // namespace game
