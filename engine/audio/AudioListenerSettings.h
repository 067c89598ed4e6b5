#pragma once
// The volume and pause of all sound in the current engine.
// - volume: 0..1 (clamped), multiplies every voice's gain.
// - pause: while true the audio clock holds, so every source stays where it is (isPlaying
//   unchanged) and nothing is heard; clearing it resumes them.
// With no engine current, reads give 1 and false and writes do nothing.

namespace engine {

struct AudioListenerSettings {
  static float volume();
  static void setVolume(float volume);
  static bool pause();
  static void setPause(bool pause);
};

}  // namespace engine
