#pragma once
// Ends an attempt and rebuilds the level. Enter(gameFactory): keep the payload; stop every
// sound effect; show the fade screen, and when it has faded in: destroy the level; hide the
// revive, touch-input, level-fail, cash, level-complete and cases screens (each when it
// exists); reschedule the local notifications; reload the current level's scene (forced,
// so the same scene loads anew); then BuildGameState. The fade screen stays up until
// BuildGameState leaves. Without a fade screen the error is logged and the rest runs at
// once.

#include <memory>

#include "engine/core/Object.h"
#include "game/shell/AbstractGameState.h"
#include "game/shell/IPayloadState.h"

namespace game {

class GameFactory;
class SceneLoader;
class ICurrentLevelService;
class SoundsManager;

class RequestNextLevelState : public AbstractGameState, public IPayloadState<std::shared_ptr<GameFactory>> {
 public:
  static constexpr const char* StateName = "RequestNextLevelState";

  RequestNextLevelState(GameStateMachine& stateMachine, SceneLoader& sceneLoader,
                        ICurrentLevelService& currentLevelService);

  void Enter(std::shared_ptr<GameFactory> gameFactory) override;
  void Exit() override {}

 private:
  void Faded();

  SceneLoader* _sceneLoader;
  ICurrentLevelService* _currentLevelService;
  engine::Ref<SoundsManager> _soundsManager;
  std::shared_ptr<GameFactory> _gameFactory;
  bool _faded = false;
};

}  // namespace game
