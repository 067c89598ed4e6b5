#pragma once
// A scene singleton whose only work is to keep its own object alive across scene loads.

#include "engine/core/Engine.h"
#include "game/foundation/utility/Singletone.h"

namespace game {

class GameController : public Singletone<GameController> {
 public:
  GameController() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  void Awake() override { gameObject().engine().DontDestroyOnLoad(&gameObject()); }
};

}  // namespace game
