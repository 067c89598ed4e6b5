#pragma once
// A scene component that can restart the flow (Launch); it takes the Game from the
// container. No scene of this game calls it: the flow starts once, from Game::Initialize.

#include "engine/di/DiContainer.h"
#include "engine/di/IConstructable.h"
#include "engine/scene/Component.h"
#include "game/shell/Game.h"

namespace game {

class GameLauncher : public engine::Component, public engine::IConstructable {
 public:
  GameLauncher() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  void Construct(engine::DiContainer& container) override { _game = container.Resolve<Game>(); }
  void Launch() {
    if (_game) _game->Launch();
  }

 private:
  Game* _game = nullptr;
};

}  // namespace game
