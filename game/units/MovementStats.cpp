/*
 * Binds each locomotion value to its JSON key through one table, built on the first call and
 * shared by later ones.
 */
#include "game/units/MovementStats.h"

namespace game {

const engine::FieldTable<MovementStats>& MovementStats::JsonFields() {
  using M = MovementStats;
  // The keys repeat the member names exactly, mixed case included: ZSpeed and JumpForce start with
  // a capital, walkSpeed does not. When a member is renamed, its string has to stay, or existing
  // content no longer matches.
  static const auto table = engine::FieldTable<M>()
                                .Field("runByDefault", &M::runByDefault)
                                .Field("runByDefaultAtSkill", &M::runByDefaultAtSkill)
                                .Field("walkSpeed", &M::walkSpeed)
                                .Field("runSpeed", &M::runSpeed)
                                .Field("ZSpeed", &M::ZSpeed)
                                .Field("JumpForce", &M::JumpForce)
                                .Field("AllowDepthJumping", &M::AllowDepthJumping)
                                .Field("AirAcceleration", &M::AirAcceleration)
                                .Field("AirMaxSpeed", &M::AirMaxSpeed)
                                .Field("lookAheadDistance", &M::lookAheadDistance)
                                .Field("landRecoveryTime", &M::landRecoveryTime)
                                .Field("movementSpeedAxeleration", &M::movementSpeedAxeleration);
  return table;
}

}  // namespace game
