/*
 * Maps a wait tactic to a newly allocated strategy that the caller owns, pairing each case with
 * its own part of the settings.
 */
#include "game/enemies/EnemyMoveFactory.h"

#include "game/enemies/KeepDistanceStrategy.h"
#include "game/enemies/MoveBehindStrategy.h"
#include "game/enemies/RandomMoveStrategy.h"

namespace game {

std::unique_ptr<IEnemyMoveStrategy> EnemyMoveFactory::GetStrategy(EnemyController& enemy, const WaitTacticSettings& s,
                                                                  ENEMYWAITTACTIC tactic) {
  switch (tactic) {
    case ENEMYWAITTACTIC::Idle: return std::make_unique<IdleStrategy>(enemy, s.idle);
    case ENEMYWAITTACTIC::MoveRandom: return std::make_unique<RandomMoveStrategy>(enemy, s.randomMove);
    case ENEMYWAITTACTIC::MoveBehind: return std::make_unique<MoveBehindStrategy>(enemy, s.behindMove);
    // The two distance tactics share one class and differ only in the settings passed and the
    // final flag.
    case ENEMYWAITTACTIC::KeepDistance: return std::make_unique<KeepDistanceStrategy>(enemy, s.keepDistance, false);
    case ENEMYWAITTACTIC::KeepMinDistance: return std::make_unique<KeepDistanceStrategy>(enemy, s.keepMinDistance, true);
    case ENEMYWAITTACTIC::FakeMove: return std::make_unique<FakeMoveStrategy>(enemy, s.fakeMove);
    case ENEMYWAITTACTIC::Retreat: return std::make_unique<RetreatStrategy>(enemy, s.retreat);
  }
  // A value outside the cases ends here, so callers have to handle null.
  return nullptr;
}

}  // namespace game
