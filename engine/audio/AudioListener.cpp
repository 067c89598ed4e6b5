/*
 * Joins a listener to its engine's audio module on Awake and takes it out again on destroy.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioModule.h"
#include "engine/scene/GameObject.h"

namespace engine {

void AudioListener::Awake() {
  _module = &AudioModule::Of(gameObject().engine());
  _module->Register(this);
}

void AudioListener::OnDestroy() {
  if (_module) _module->Unregister(this);
  _module = nullptr;
}

}  // namespace engine
