/*
 * Scatters a shot by shifting its aim point sideways and returning the new direction.
 */
#include "game/combat/weapons/GunUtility.h"

#include "engine/math/Quaternion.h"
#include "game/foundation/utility/RandomUtility.h"

namespace game {

engine::Vector3 GunUtility::GetSpread(const engine::Vector3&, const engine::Vector3& spawnDirection, float spreadRadius,
                                      float distance) {
  const engine::Vector3 aim = spawnDirection * (distance > 0 ? distance : 1.0f);
  // Separate statements fix the order of the draws; as constructor arguments their order would be
  // unspecified, and one seed could give different shots.
  const float x = RandomUtility::GetRandom(spreadRadius);
  const float y = RandomUtility::GetRandom(spreadRadius);
  const engine::Vector3 offset = engine::Quaternion::LookRotation(aim) * engine::Vector3(x, y, 0);
  return (aim + offset).Normalized();
}

}  // namespace game
