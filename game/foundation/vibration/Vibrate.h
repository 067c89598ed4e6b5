#pragma once
// Haptic feedback behind the player's "Vibro" switch (a saved plain int 1/0, default on, read
// on every access): Play(type) reaches the device only while the switch is on.

#include "game/foundation/vibration/VibrateType.h"

namespace game {

struct Vibrate {
  static constexpr const char* VibroKey = "Vibro";

  static bool Vibro();
  static void Vibro(bool value);
  static void Play(VibrateType type);
};

}  // namespace game
