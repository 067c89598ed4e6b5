#pragma once
// Makes the waiting strategy of a tactic from the enemy's wait-tactic settings: Idle,
// MoveRandom, MoveBehind, KeepDistance (keeping no minimum), KeepMinDistance (closing in),
// FakeMove, Retreat; any other value gives none.

#include <memory>

#include "game/enemies/AbstractEnemyMoveStrategy.h"

namespace game {

struct EnemyMoveFactory {
  static std::unique_ptr<IEnemyMoveStrategy> GetStrategy(EnemyController& enemy, const WaitTacticSettings& settings,
                                                         ENEMYWAITTACTIC tactic);
};

}  // namespace game
