#pragma once
// The device vibrator. The desktop has none: HasVibrator() is false and every call only
// reaches engine::Vibration, which records it. Play(type) asks for a short buzz whose length
// depends on the type (a pattern for the error kinds).

#include <vector>

#include "game/foundation/vibration/VibrateType.h"

namespace game {

struct AndroidVibrate {
  static void Play(VibrateType type);
  static void Vibrate();
  static void Vibrate(long milliseconds);
  static void Vibrate(const std::vector<long>& pattern, int repeat);
  static void Cancel();
  static bool HasVibrator();
};

}  // namespace game
