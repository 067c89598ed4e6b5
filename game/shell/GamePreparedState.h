#pragma once
// The lobby. Enter(gameFactory), in order: keep the payload and count the funnel step
// LobbyLoaded; follow skill level-ups; offer the daily bonus, and when it is done (or none
// is due): the rate-us prompt when due, the start action on the main screen's start
// button, and the level-pack strip, the cash screen and the main screen shown.
// Start (once per entry, however often it is pressed): the try-a-skill meta game of the
// current level; when it is over (or nothing is shown): the funnel step Play, the level
// started, the hero active, the music to the battle volume, the frame-rate sample
// "StartLevel", and GameLoopState with the same payload.
// A skill level-up in the lobby: the new-enemies researcher hears it, the hero's skill
// managers are rebuilt, and the level is generated again when new enemy types wait.
// Exit: the level-up handler and the start action removed; the level-pack strip, the level
// panel, the cash screen and the main screen hidden.

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/shell/AbstractGameState.h"
#include "game/shell/IPayloadState.h"
#include "game/core/SkillName.h"

namespace game {

class GameFactory;
class IRateGameService;
class INewEnemiesResearcher;
class IAvailableUnits;
class SkillsService;
class IMetaGames;
class UnitFactory;
class MusicManager;

class GamePreparedState : public AbstractGameState, public IPayloadState<std::shared_ptr<GameFactory>> {
 public:
  static constexpr const char* StateName = "GamePreparedState";

  GamePreparedState(GameStateMachine& stateMachine, IRateGameService& rateGameService,
                    INewEnemiesResearcher& newEnemiesResearcher, IAvailableUnits& availableUnits,
                    SkillsService& skillsService, IMetaGames& metaGames, UnitFactory& unitFactory);

  void Enter(std::shared_ptr<GameFactory> gameFactory) override;
  void Exit() override;

 private:
  void ShowLobby();
  void StartPressed();
  void StartLevel();
  void SkillLevelUp(SkillName skill, int level);

  IRateGameService* _rateGameService;
  INewEnemiesResearcher* _newEnemiesResearcher;
  IAvailableUnits* _availableUnits;
  SkillsService* _skillsService;
  IMetaGames* _metaGames;
  UnitFactory* _unitFactory;
  engine::Ref<MusicManager> _musicManager;
  std::shared_ptr<GameFactory> _gameFactory;
  engine::EventToken _levelUpToken = 0;
  bool _startPressed = false;
  bool _levelStarted = false;
};

}  // namespace game
