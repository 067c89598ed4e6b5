#pragma once
// After the game scene: stops every sound effect, plays the lobby theme and fades the music
// to the lobby volume over 0.2 s, then loads the current level's scene (a level in the
// scene already active does not reload it) and enters BuildGameState.

#include "engine/core/Object.h"
#include "game/shell/AbstractGameState.h"
#include "game/shell/IState.h"

namespace game {

class SceneLoader;
class ICurrentLevelService;
class SoundsManager;

class LoadLevelState : public AbstractGameState, public IState {
 public:
  static constexpr const char* StateName = "LoadLevelState";
  static constexpr float MusicFadeDuration = 0.2f;

  LoadLevelState(GameStateMachine& stateMachine, SceneLoader& sceneLoader, ICurrentLevelService& currentLevelService);

  void Enter() override;
  void Exit() override {}

 private:
  SceneLoader* _sceneLoader;
  ICurrentLevelService* _currentLevelService;
  engine::Ref<SoundsManager> _soundsManager;
};

}  // namespace game
