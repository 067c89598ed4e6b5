#pragma once
// The registry of live enemies: every registered enemy in registration order, the active
// ones (scene object active), and the static enemy-death event, raised once per enemy death
// with the dead unit (only when anyone listens). The attacker cap and the turn-taking rule
// join with the enemies.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

class AbstractUnit;

class EnemyManager {
 public:
  static inline engine::Event<AbstractUnit*> EnemyDeath;

  static void Death(AbstractUnit* unit) {
    if (!EnemyDeath.Empty()) EnemyDeath.Raise(unit);
  }

  // Registers once; destroyed enemies drop out by themselves.
  static void Register(AbstractUnit* enemy);
  static void Unregister(AbstractUnit* enemy);
  // The registered enemies that are alive in memory, in registration order.
  static std::vector<AbstractUnit*> enemyList();
  // A new list of the registered enemies whose scene objects are active.
  static std::vector<AbstractUnit*> activeEnemies();
  static void Clear() { _enemies.clear(); }
  // The hero died / came back: the enemies' AI stops / resumes (read by the enemies' AI).
  static void PlayerHasDied() { playerIsDead = true; }
  static void PlayerHasReviev() { playerIsDead = false; }
  static inline bool playerIsDead = false;

 private:
  static inline std::vector<engine::Ref<AbstractUnit>> _enemies;
};

}  // namespace game
