#pragma once
// Facing and direction input. The level runs along world x and x grows toward the screen's
// left, so `Right` faces decreasing x and `Left` increasing x. Only Left and Right are ever
// stored as a facing; the value doubles as the sign of the facing along x.

namespace game {

enum class DIRECTION {
  Right = -1,
  Left = 1,
  Up = 2,
  Down = -2,
};

// The facing as a number along x (Left 1, Right -1; the raw value for the others).
constexpr float DirectionValue(DIRECTION d) { return static_cast<float>(static_cast<int>(d)); }

}  // namespace game
