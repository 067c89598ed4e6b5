#pragma once
// Loads the preloader (consent) scene and waits for the consent step's outcome ("not
// needed" or "accepted") before PreloadedState. A preloader scene without a consent step is
// logged as an error and the flow goes on.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/shell/AbstractGameState.h"
#include "game/shell/IState.h"

namespace game {

class SceneLoader;
class GDPRpreloader;

class GDPRState : public AbstractGameState, public IState {
 public:
  static constexpr const char* StateName = "GDPRState";

  GDPRState(GameStateMachine& stateMachine, SceneLoader& sceneLoader)
      : AbstractGameState(stateMachine), _sceneLoader(&sceneLoader) {}

  void Enter() override;
  void Exit() override;

 private:
  void PreloaderLoaded();
  void Proceed();

  SceneLoader* _sceneLoader;
  engine::Ref<GDPRpreloader> _preloader;
  engine::EventToken _outcomeToken = 0;
};

}  // namespace game
