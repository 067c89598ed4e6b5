#pragma once
// The demo branch: loads the demo level's scene (no forced reload), then BuildDemoState.

#include "game/shell/AbstractGameState.h"
#include "game/shell/IState.h"

namespace game {

class SceneLoader;

class LoadDemoLevelState : public AbstractGameState, public IState {
 public:
  static constexpr const char* StateName = "LoadDemoLevelState";

  LoadDemoLevelState(GameStateMachine& stateMachine, SceneLoader& sceneLoader)
      : AbstractGameState(stateMachine), _sceneLoader(&sceneLoader) {}

  void Enter() override;
  void Exit() override {}

 private:
  SceneLoader* _sceneLoader;
};

}  // namespace game
