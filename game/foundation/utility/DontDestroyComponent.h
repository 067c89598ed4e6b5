#pragma once
// Keeps its object (its root, as the engine does) alive across scene loads from Awake on.

#include "engine/core/Engine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

class DontDestroyComponent : public engine::Component {
 public:
  DontDestroyComponent() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  void Awake() override { gameObject().engine().DontDestroyOnLoad(&gameObject()); }
};

}  // namespace game
