#pragma once
// The long-attack hit box as unit templates carry it (see AbstractLongAttack).
//
// AddTo(unit): a "LongAttack" child of the unit at its origin with the controller (and its
// box); when the unit has a combat hub, the hub's longAttackHelper becomes this controller.

#include "game/combat/AbstractLongAttack.h"

namespace game {

class AbstractUnit;

class LongAttackController : public AbstractLongAttack {
 public:
  static LongAttackController* AddTo(AbstractUnit& unit);
};

}  // namespace game
