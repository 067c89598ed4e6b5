#pragma once
// The registry of live enemies: every registered enemy in registration order, the active
// ones (scene object active), and the static enemy-death event, raised once per enemy death
// with the dead unit (only when anyone listens). It shares out the turns to attack:
// - enemiesAttackingPlayer(): the active enemies whose tactic is ENGAGE; none (nullopt), not
//   an empty list, when nobody engages.
// - CanAttackNow(enemy, priority): walks the other active enemies in registry order and
//   skips one whose NextAttackTime is later than now, that runs a skill, that has no
//   prepared skill or one of a lower use priority, or one of equal priority that is not
//   strictly nearer its target than `enemy`. The first not skipped blocks (false).
// - setAgressive(enemy): ENGAGE written into `enemy`, and the first other active ENGAGE enemy
//   demoted to WAITFORENGAGE (no events). SetEnemyTactics(): WAITFORATTACK into every active
//   enemy (no events).
// - PlayerHasDied / PlayerHasReviev: every active enemy's AI off / on.
// MaxAttackers keeps the last value a stage gave it (3 until then).

#include <cstddef>
#include <optional>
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
  // The same into `out` (cleared first), so a caller that keeps its list allocates nothing
  // once it has grown.
  static void activeEnemies(std::vector<AbstractUnit*>& out);
  // Visits the active enemies in registration order without building a list. An enemy
  // registered during the walk is visited too; one destroyed is skipped.
  template <class Visit>
  static void ForEachActive(Visit&& visit) {
    for (std::size_t i = 0; i < _enemies.size(); ++i)
      if (AbstractUnit* e = ActiveAt(i)) visit(e);
  }
  static void Clear() { _enemies.clear(); }
  static void RemoveEnemyFromList(AbstractUnit* enemy) { Unregister(enemy); }
  // The hero died / came back: the enemies' AI stops / resumes.
  static void PlayerHasDied();
  static void PlayerHasReviev();
  static void DisableAllEnemyAIs();
  static void EnableAllEnemyAIs();
  static inline bool playerIsDead = false;

  static inline int MaxAttackers = 3;
  static std::optional<std::vector<AbstractUnit*>> enemiesAttackingPlayer();
  // How many active enemies engage (the size of enemiesAttackingPlayer, without the list).
  static int AttackingPlayerCount();
  static bool CanAttackNow(AbstractUnit* enemy, int priority);
  static void setAgressive(AbstractUnit* enemy);
  static void SetEnemyTactics();

 private:
  // The enemy at registry index `i` when it is alive and its scene object active, else null.
  static AbstractUnit* ActiveAt(std::size_t i);
  static inline std::vector<engine::Ref<AbstractUnit>> _enemies;
};

}  // namespace game
