/*
 * Sets up the demo scene in one pass: hero, camera, depth strip, then the level range. The hero
 * and camera found on the way are recorded in the state's DemoState, which others read through
 * Demo(). No further state is entered from here.
 */
#include "game/shell/BuildDemoState.h"

#include "engine/core/Engine.h"
#include "game/foundation/config/DemoLevelSettings.h"
#include "game/levels/DemoLevelManager.h"
#include "game/levels/PlayerSpawnPoint.h"
#include "game/shell/BorderColliders.h"
#include "game/shell/FlowScreens.h"
#include "game/shell/GameStateMachine.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/shell/SpawnMarkers.h"
#include "game/ui/FadeScreen.h"
#include "game/assembly/UnitFactory.h"
#include "game/assembly/UnitPreset.h"

namespace game {

void BuildDemoState::Enter() {
  const DemoLevelSettings& demo = stateMachine.ConfigOrDefault<DemoLevelSettings>();
  // With the marker at x 2 and playerSpawnPosition 5, the hero stands at x -3.
  const engine::Vector3 heroPlace =
      SpawnMarkers::Position<PlayerSpawnPoint>("BuildDemoState") - engine::Vector3(demo.playerSpawnPosition, 0, 0);
  // The cast gives null when the created unit is not a PlayerController; the demo state then holds
  // a null player, so readers must check it.
  auto* hero = dynamic_cast<PlayerController*>(
      _unitFactory->CreateUnit(stateMachine.ConfigOrDefault<UnitPreset>(), heroPlace, false));
  if (hero) hero->Construct(_gameBorders);  // the level's borders, which the global factory cannot give
  _demoState.player = hero;
  SpawnMarkers::InitHeroPanel(hero);

  engine::Engine* engine = engine::Engine::Current();
  _demoState.camera = engine ? engine->FindObjectOfType<CameraFollow>() : nullptr;

  engine::Vector2 strip;
  if (BorderColliders::Find().Measure(strip)) _gameBorders->SetVerticalAxis(strip);

  // The manager gets its range before the borders service receives it. The state keeps its own
  // shared reference, so the manager lives at least until this state is destroyed or entered
  // again.
  _demoLevel = std::make_shared<DemoLevelManager>();
  _demoLevel->InitializeRange(demo.levelRange);
  _gameBorders->InitLevel(_demoLevel);
}

void BuildDemoState::Exit() { FlowScreens::Hide<FadeScreen>(); }

}  // namespace game
