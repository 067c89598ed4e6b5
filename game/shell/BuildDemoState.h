#pragma once
// The demo, where the flow ends. Enter: the hero made at PlayerSpawnPoint -
// (playerSpawnPosition, 0, 0) with the HUD's hero panel set up; the scene's camera follower
// kept (not given a target); the depth strip measured like BuildGameState's, without the
// error report or the fallback (the strip stays as it was); a new demo level manager over
// the demo's levelRange given to the borders service. Exit hides the fade screen.

#include <memory>

#include "game/shell/AbstractGameState.h"
#include "game/shell/DemoState.h"
#include "game/shell/IState.h"

namespace game {

class IGameBordersService;
class UnitFactory;
class DemoLevelManager;

class BuildDemoState : public AbstractGameState, public IState {
 public:
  static constexpr const char* StateName = "BuildDemoState";

  BuildDemoState(GameStateMachine& stateMachine, IGameBordersService& gameBorders, UnitFactory& unitFactory)
      : AbstractGameState(stateMachine), _gameBorders(&gameBorders), _unitFactory(&unitFactory) {}

  void Enter() override;
  void Exit() override;

  const DemoState& Demo() const { return _demoState; }

 private:
  IGameBordersService* _gameBorders;
  UnitFactory* _unitFactory;
  DemoState _demoState;
  std::shared_ptr<DemoLevelManager> _demoLevel;
};

}  // namespace game
