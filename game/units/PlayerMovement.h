#pragma once
// The hero's locomotion: also keeps the last direction input (normalised). InputDirection:
// when |x| > |y|, Right for x > 0 and Left otherwise; else Up for y > 0 and Down otherwise
// (no input reads Down). The hero's evade reads it.

#include "engine/math/Vector2.h"
#include "game/units/AbstractMovement.h"

namespace game {

class PlayerMovement : public AbstractMovement {
 public:
  engine::Vector2 currentInput;

  void SetInput(engine::Vector2 input) { currentInput = input.Normalized(); }
  DIRECTION InputDirection() const;
};

}  // namespace game
