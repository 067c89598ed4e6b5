#pragma once
// Kinds of haptic feedback (flag values).

namespace game {

enum class VibrateType : int {
  Default = 1,
  Peek = 2,
  Pop = 4,
  Cancelled = 8,
  TryAgain = 16,
  Failed = 32,
};

}  // namespace game
