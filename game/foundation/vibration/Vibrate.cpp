/*
 * Reads the saved switch again for each request, so a change of setting takes effect on the next
 * Play without any cached state.
 */
#include "game/foundation/vibration/Vibrate.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/vibration/AndroidVibrate.h"

namespace game {

bool Vibrate::Vibro() { return engine::PlayerPrefs::GetInt(VibroKey, 1) != 0; }

void Vibrate::Vibro(bool value) { engine::PlayerPrefs::SetInt(VibroKey, value ? 1 : 0); }

void Vibrate::Play(VibrateType type) {
  if (Vibro()) AndroidVibrate::Play(type);
}

}  // namespace game
