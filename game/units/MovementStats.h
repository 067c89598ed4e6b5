#pragma once
// The locomotion values of a unit preset (speeds in metres per second, forces in metres per
// second of vertical speed, times in seconds).

#include "engine/json/FieldTable.h"

namespace game {

struct MovementStats {
  bool runByDefault = true;
  bool runByDefaultAtSkill = false;
  float walkSpeed = 3;
  float runSpeed = 6;
  float ZSpeed = 1.5f;
  float JumpForce = 8;
  bool AllowDepthJumping = false;
  float AirAcceleration = 3;
  float AirMaxSpeed = 3;
  float lookAheadDistance = 0.2f;
  float landRecoveryTime = 0.1f;
  float movementSpeedAxeleration = 0.005f;

  static const engine::FieldTable<MovementStats>& JsonFields();
};

}  // namespace game
