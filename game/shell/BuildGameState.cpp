/*
 * Assembles a level attempt in a single call and moves on to GamePreparedState from inside its own
 * Enter. The borders service is the shared thread: it is given its depth strip first and then
 * handed to the hero, the camera and the level factory. The hero comes before the camera and the
 * factory because both take it as an argument.
 */
#include "game/shell/BuildGameState.h"

#include <exception>
#include <memory>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/text/Format.h"
#include "game/foundation/sound/MainThemesSettings.h"
#include "game/foundation/sound/MusicManager.h"
#include "game/levels/GameFactory.h"
#include "game/levels/ICurrentLevelService.h"
#include "game/levels/LevelStageSpawnPosition.h"
#include "game/levels/PlayerSpawnPoint.h"
#include "game/services/AnalyticsErrorReport.h"
#include "game/shell/BorderColliders.h"
#include "game/shell/FlowScreens.h"
#include "game/shell/GamePreparedState.h"
#include "game/shell/GameStateMachine.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/shell/SpawnMarkers.h"
#include "game/ui/BattleHudScreen.h"
#include "game/ui/FadeScreen.h"
#include "game/units/EnemyManager.h"
#include "game/units/CameraFollow.h"
#include "game/assembly/PlayerController.h"
#include "game/assembly/UnitFactory.h"
#include "game/assembly/UnitPreset.h"

namespace game {

void BuildGameState::Enter() {
  const MainThemesSettings& music = stateMachine.ConfigOrDefault<MainThemesSettings>();
  if (MusicManager* musicManager = MusicManager::Instance()) musicManager->SetVolume(music.LobbyVolume, MusicFadeDuration);

  // Runs before anything that holds the borders service is built, so the strip is already set when
  // they first read it.
  InitBorders();

  const Level& level = _currentLevelService->Current();
  // The same shift moves both the hero's and the level's marker, which keeps them aligned. With
  // LeftBorder -4, a marker at x 1 gives a place at x 1 - (-4) = 5.
  const engine::Vector3 shift(level.LeftBorder, 0, 0);
  const engine::Vector3 heroPlace = SpawnMarkers::Position<PlayerSpawnPoint>("BuildGameState") - shift;
  const UnitPreset& preset = stateMachine.ConfigOrDefault<UnitPreset>();
  // Null when the unit is not a PlayerController; the hero panel, camera and factory below are
  // then given a null hero.
  auto* hero = dynamic_cast<PlayerController*>(_unitFactory->CreateUnit(preset, heroPlace, false));
  if (hero) hero->Construct(_gameBorders);  // the level's borders, which the global factory cannot give
  SpawnMarkers::InitHeroPanel(hero);

  const engine::Vector3 levelPlace = SpawnMarkers::Position<LevelStageSpawnPosition>("BuildGameState") - shift;
  engine::Engine* engine = engine::Engine::Current();
  if (CameraFollow* camera = engine ? engine->FindObjectOfType<CameraFollow>() : nullptr) {
    camera->Construct(_gameBorders);
    // The camera gets a function instead of a list, so each call reflects the enemies active at
    // that moment. It clears the passed vector before refilling it, and captures nothing from this
    // state, so it can outlive it.
    camera->EnemyPositions = [](std::vector<float>& xs) {
      xs.clear();
      EnemyManager::ForEachActive([&xs](AbstractUnit* enemy) { xs.push_back(enemy->transform().position().x); });
    };
    camera->SetUnitTarget(hero);
  }
  // Shared ownership lets the factory live on after this method returns. The level is generated
  // before the hand-over, so the next state receives a factory that has already done so.
  auto gameFactory = std::make_shared<GameFactory>(levelPlace, *_currentLevelService, hero, *_gameBorders);
  gameFactory->GenerateLevel();

  // Kept as the last step, because this state may already have been exited when the call returns.
  stateMachine.Enter<GamePreparedState>(gameFactory);
}

void BuildGameState::InitBorders() {
  // Declared outside the try block so that the report can still describe the walls after an
  // exception; if Find itself throws, both are described as empty.
  BorderColliders walls;
  // Shared by both ways of failing: the caller supplies only how the message is sent, and the
  // fallback strip is applied after it. The walls are captured by reference, so the message shows
  // them as they are when the report is made.
  const auto report = [&](auto&& send) {
    send(engine::Format("Border colliders: c1 = {0}, c2 = {1}. _gameBorders is {2}", BorderColliders::Describe(walls.c1),
                        BorderColliders::Describe(walls.c2), _gameBorders ? "GameBordersService" : ""));
    _gameBorders->SetVerticalAxis(FALLBACK_BORDERS);
  };
  try {
    walls = BorderColliders::Find();
    engine::Vector2 strip;
    if (walls.Measure(strip)) {
      _gameBorders->SetVerticalAxis(strip);
      return;
    }
    report([](const std::string& message) { AnalyticsErrorReport::Condition("BuildGameState", message); });
  } catch (const std::exception& ex) {
    report([&ex](const std::string& message) { AnalyticsErrorReport::Exception("BuildGameState", message, ex.what()); });
  }
}

void BuildGameState::Exit() { FlowScreens::Hide<FadeScreen>(); }

}  // namespace game
