/*
 * Turns a unit state into fixed text through a switch, which returns string literals that callers
 * need not free.
 */
#include "game/units/UNITSTATE.h"

namespace game {

const char* UnitStateName(UNITSTATE state) {
  switch (state) {
    case UNITSTATE::IDLE: return "IDLE";
    case UNITSTATE::WALK: return "WALK";
    case UNITSTATE::RUN: return "RUN";
    case UNITSTATE::JUMPING: return "JUMPING";
    case UNITSTATE::LAND: return "LAND";
    case UNITSTATE::ATTACK: return "ATTACK";
    case UNITSTATE::DEFEND: return "DEFEND";
    case UNITSTATE::HIT: return "HIT";
    case UNITSTATE::DEATH: return "DEATH";
    case UNITSTATE::KNOCKDOWN: return "KNOCKDOWN";
    case UNITSTATE::KNOCKDOWNGROUNDED: return "KNOCKDOWNGROUNDED";
    case UNITSTATE::GROUNDHIT: return "GROUNDHIT";
    case UNITSTATE::STANDUP: return "STANDUP";
    case UNITSTATE::EVADE: return "EVADE";
    case UNITSTATE::STUNN: return "STUNN";
  }
  // Reached only by a number outside the enum, such as 15 cast to it. With no default label,
  // compilers can warn about a state without a case.
  return "UNKNOWN";
}

}  // namespace game
