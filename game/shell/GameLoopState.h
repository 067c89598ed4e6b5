#pragma once
// The fight. Enter(gameFactory), in order: the battle screens (the HUD's heal button and the
// level panel's safe-zone label off; the progress screen, the HUD and the touch-input screen
// shown; the back-to-lobby action on the pause popup's lobby button); the level's progress
// watched (once now, then every frame it changed) into the progress screen; the hero's
// death and the level's complete, stage-complete and next-stage events handled; the
// next-wave banner hidden.
// Handlers: stage complete shows the next-wave banner, next stage hides it; level complete
// leads to GameCompleteState, the hero's death to ContinueGameState, the lobby button to
// RequestNextLevelState, each with the same payload; only the first of the three acts.
// Exit: the battle screens and the pause popup hidden, the lobby action cleared, the watch
// ended, the four handlers removed.

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/reactive/Subscription.h"
#include "game/shell/AbstractGameState.h"
#include "game/shell/IPayloadState.h"

namespace game {

class GameFactory;
class ILevelManager;
class PlayerController;

class GameLoopState : public AbstractGameState, public IPayloadState<std::shared_ptr<GameFactory>> {
 public:
  static constexpr const char* StateName = "GameLoopState";
  using AbstractGameState::AbstractGameState;

  void Enter(std::shared_ptr<GameFactory> gameFactory) override;
  void Exit() override;

 private:
  template <class TState>
  void Leave();

  std::shared_ptr<GameFactory> _gameFactory;
  std::shared_ptr<ILevelManager> _level;
  engine::Ref<PlayerController> _hero;
  engine::Subscription _updateProgress;
  engine::EventToken _deathToken = 0;
  engine::EventToken _completeToken = 0;
  engine::EventToken _stageCompleteToken = 0;
  engine::EventToken _nextStageToken = 0;
  bool _leaving = false;
};

}  // namespace game
