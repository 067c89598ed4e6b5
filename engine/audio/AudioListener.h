#pragma once
// The ears of the scene: where spatial sources are heard from (see AudioSource for the
// attenuation). The first active and enabled listener counts; a scene usually puts one on
// its camera. The volume and pause of all sound are in AudioListenerSettings.

#include "engine/scene/Component.h"

namespace engine {

class AudioModule;

class AudioListener : public Component {
 public:
  AudioListener() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class AudioModule;
  AudioModule* _module = nullptr;
};

}  // namespace engine
