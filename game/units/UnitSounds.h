#pragma once
// The unit's own sounds, by key in the sounds database ("" plays nothing).

#include "game/foundation/sound/SoundSelector.h"

namespace game {

struct UnitSounds {
  SoundSelector takeDamageVoice;
  SoundSelector deathVoiceSFX;
  SoundSelector defenceHitSFX;
  SoundSelector evadeHitSFX;
  SoundSelector landSFX;
  SoundSelector bodyFall;
};

}  // namespace game
