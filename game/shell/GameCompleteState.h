#pragma once
// After a won level.
// Enter(gameFactory): follow skill level-ups (each goes to the new-enemies researcher); keep
// the payload; after LevelCompleteScreen.Settings.showNexLevelDelay seconds (scaled)
// complete the level, in this order: the loyalty conversion check with the level number;
// the music to the lobby volume; the cached level dropped; lent skills taken back; the
// researcher told the level is complete; the level number + 1; "levelInSession" + 1; the
// frame-rate sample "CompleteLevel"; the cash screen shown and the HUD, the touch-input
// screen and the progress screen hidden; the level's coins (the reward read after the
// number advanced) handed out (credited at once; straight to the global store when the UI
// has no cash screen); then MetaAfterLevelState with the same payload.
// Exit: the level-up handler removed.

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/foundation/routines/RoutineContainer.h"
#include "game/shell/AbstractGameState.h"
#include "game/shell/IPayloadState.h"

namespace game {

class GameFactory;
class SkillsService;
class INewEnemiesResearcher;
class MusicManager;

class GameCompleteState : public AbstractGameState, public IPayloadState<std::shared_ptr<GameFactory>> {
 public:
  static constexpr const char* StateName = "GameCompleteState";

  GameCompleteState(GameStateMachine& stateMachine, SkillsService& skillsService,
                    INewEnemiesResearcher& newEnemiesResearcher, IRoutineRunner& routineRunner);

  void Enter(std::shared_ptr<GameFactory> gameFactory) override;
  void Exit() override;

 private:
  static engine::Routine WaitAndComplete(std::weak_ptr<AbstractGameState> state, float delay);
  void CompleteLevel();

  SkillsService* _skillsService;
  INewEnemiesResearcher* _newEnemiesResearcher;
  RoutineContainer _routineContainer;
  engine::Ref<MusicManager> _musicManager;
  std::shared_ptr<GameFactory> _gameFactory;
  engine::EventToken _levelUpToken = 0;
  bool _completed = false;
};

}  // namespace game
