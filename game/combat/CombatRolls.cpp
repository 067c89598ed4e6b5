/*
 * Each call consumes the front scripted roll, or draws from GameRandom when none is left.
 */
#include "game/combat/CombatRolls.h"

#include "game/foundation/utility/GameRandom.h"

namespace game {

int CombatRolls::Roll() {
  if (!_scripted.empty()) {
    const int value = _scripted.front();
    _scripted.pop_front();
    return value;
  }
  // The upper bound is exclusive, so 100 never comes out.
  return GameRandom().Range(0, 100);
}

}  // namespace game
