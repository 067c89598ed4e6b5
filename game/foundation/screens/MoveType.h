#pragma once

namespace game {

// How UIScalableObject moves between its scales.
enum class MoveType { Linear = 0, Curve = 1 };

}  // namespace game
