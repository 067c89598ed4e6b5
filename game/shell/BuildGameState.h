#pragma once
// Builds one attempt at a level. Enter, in order: the music to the lobby volume over 0.2 s;
// the depth strip from the scene's walls (BorderColliders), or, when a wall or its box is
// missing or measuring fails, one error report "BuildGameState" ("Border colliders: c1 =
// {0}, c2 = {1}. _gameBorders is {2}") and FALLBACK_BORDERS; the hero made by the unit
// factory from the `playerUnit` preset at PlayerSpawnPoint - (LeftBorder, 0, 0), given the
// borders service (as the level gives it to each enemy it makes), with the
// battle HUD's hero panel set up when the HUD exists; the camera follower (when the scene has
// one) on the hero; a new GameFactory at LevelStageSpawnPosition - (LeftBorder, 0, 0) that
// generates the level; then GamePreparedState with it. Exit hides the fade screen.
// A scene without a spawn marker uses the origin for it, with an error.

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/shell/AbstractGameState.h"
#include "game/shell/IState.h"

namespace game {

class ICurrentLevelService;
class IGameBordersService;
class UnitFactory;

class BuildGameState : public AbstractGameState, public IState {
 public:
  static constexpr const char* StateName = "BuildGameState";
  static constexpr float MusicFadeDuration = 0.2f;

  BuildGameState(GameStateMachine& stateMachine, ICurrentLevelService& currentLevelService,
                 IGameBordersService& gameBorders, UnitFactory& unitFactory)
      : AbstractGameState(stateMachine),
        FALLBACK_BORDERS(-3.7f, 2.8f),
        _currentLevelService(&currentLevelService),
        _gameBorders(&gameBorders),
        _unitFactory(&unitFactory) {}

  void Enter() override;
  void Exit() override;

  const engine::Vector2 FALLBACK_BORDERS;

 private:
  void InitBorders();

  ICurrentLevelService* _currentLevelService;
  IGameBordersService* _gameBorders;
  UnitFactory* _unitFactory;
};

}  // namespace game
