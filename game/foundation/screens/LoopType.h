#pragma once

namespace game {

// How a looping UIScalableObject starts its next pass.
enum class LoopType { PingPong = 0, Repeat = 1 };

}  // namespace game
