#pragma once
// The spread of a shot: aim = direction x distance (distance 1 when it is 0 or less); an
// offset (x, y, 0) drawn x then y, each uniform in [-spreadRadius, spreadRadius] from the
// game's seeded random source, turned by the rotation that looks along aim (world up); the
// result is normalised aim + offset. The same radius scatters less at a longer distance.

#include "engine/math/Vector3.h"

namespace game {

struct GunUtility {
  static engine::Vector3 GetSpread(const engine::Vector3& spawnPosition, const engine::Vector3& spawnDirection,
                                   float spreadRadius, float distance);
};

}  // namespace game
