/*
 * Hands the demo level's scene to the scene loader, with a WhileActive callback that moves the
 * state machine on to BuildDemoState.
 */
#include "game/shell/LoadDemoLevelState.h"

#include "game/foundation/config/DemoLevelSettings.h"
#include "game/shell/BuildDemoState.h"
#include "game/shell/GameStateMachine.h"
#include "game/shell/SceneLoader.h"

namespace game {

void LoadDemoLevelState::Enter() {
  const DemoLevelSettings& demo = stateMachine.ConfigOrDefault<DemoLevelSettings>();
  _sceneLoader->Load(demo.level.Scene, WhileActive<>([this] { stateMachine.Enter<BuildDemoState>(); }), false);
}

}  // namespace game
