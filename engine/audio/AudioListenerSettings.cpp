/*
 * Passes volume and pause reads and writes to the current engine's audio module. Looking the
 * module up adds one when the engine has none, so even a read can create it.
 */
#include "engine/audio/AudioListenerSettings.h"

#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"

namespace engine {

float AudioListenerSettings::volume() {
  Engine* e = Engine::Current();
  return e ? AudioModule::Of(*e).volume() : 1.0f;
}

void AudioListenerSettings::setVolume(float volume) {
  if (Engine* e = Engine::Current()) AudioModule::Of(*e).setVolume(volume);
}

bool AudioListenerSettings::pause() {
  Engine* e = Engine::Current();
  return e ? AudioModule::Of(*e).paused() : false;
}

void AudioListenerSettings::setPause(bool pause) {
  if (Engine* e = Engine::Current()) AudioModule::Of(*e).setPaused(pause);
}

}  // namespace engine
