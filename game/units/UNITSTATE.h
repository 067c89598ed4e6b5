#pragma once
// The state every unit is in; skills, reactions and locomotion read and set it through
// UnitState. The numbers are part of saved replays and content, so they never change.

namespace game {

enum class UNITSTATE {
  IDLE = 0,
  WALK = 1,
  RUN = 2,
  JUMPING = 3,
  LAND = 4,
  ATTACK = 5,
  DEFEND = 6,
  HIT = 7,
  DEATH = 8,
  KNOCKDOWN = 9,
  KNOCKDOWNGROUNDED = 10,
  GROUNDHIT = 11,
  STANDUP = 12,
  EVADE = 13,
  STUNN = 14,
};

// The state's name as written above ("IDLE", "KNOCKDOWNGROUNDED"); "UNKNOWN" otherwise.
const char* UnitStateName(UNITSTATE state);

}  // namespace game
