/*
 * Picks one of four directions from the input's larger axis.
 */
#include "game/units/PlayerMovement.h"

#include <cmath>

namespace game {

DIRECTION PlayerMovement::InputDirection() const {
  // An exact tie goes to the vertical axis: (-0.7, 0.7) reads Up.
  if (std::fabs(currentInput.x) > std::fabs(currentInput.y))
    return currentInput.x > 0 ? DIRECTION::Right : DIRECTION::Left;
  return currentInput.y > 0 ? DIRECTION::Up : DIRECTION::Down;
}

}  // namespace game
