/*
 * Tears down the finished attempt behind the fade and loads the current level's scene again,
 * whichever level that now is. Enter silences the sounds and starts the fade; Faded does the rest
 * and hands over to BuildGameState. The teardown waits for the fade so that the player does not
 * see the level and its screens vanish.
 */
#include "game/shell/RequestNextLevelState.h"

#include "engine/core/Debug.h"
#include "game/foundation/sound/SoundsManager.h"
#include "game/levels/GameFactory.h"
#include "game/services/NotificationManager.h"
#include "game/shell/BuildGameState.h"
#include "game/shell/FlowScreens.h"
#include "game/shell/GameStateMachine.h"
#include "game/shell/SceneLoader.h"
#include "game/ui/CasesScreen.h"
#include "game/ui/CashScreen.h"
#include "game/ui/FadeScreen.h"
#include "game/ui/InputScreen.h"
#include "game/ui/LevelCompleteScreenNew.h"
#include "game/ui/LevelFailScreen.h"
#include "game/ui/ReviveScreen.h"

namespace game {

RequestNextLevelState::RequestNextLevelState(GameStateMachine& stateMachine, SceneLoader& sceneLoader,
                                             ICurrentLevelService& currentLevelService)
    : AbstractGameState(stateMachine),
      _sceneLoader(&sceneLoader),
      _currentLevelService(&currentLevelService),
      _soundsManager(SoundsManager::Instance()) {}

void RequestNextLevelState::Enter(std::shared_ptr<GameFactory> gameFactory) {
  _gameFactory = std::move(gameFactory);
  if (SoundsManager* sounds = _soundsManager.Get()) sounds->StopAll();
  FadeScreen* fade = UI::GetScreen<FadeScreen>();
  if (!fade) {
    engine::Debug::LogError("RequestNextLevelState: the UI has no fade screen; going on without the fade");
    Faded();
    return;
  }
  fade->Show(WhileActive<>([this] { Faded(); }));
}

// Reached from the fade's callback, or straight from Enter when there is no fade screen. The flag
// is set before any work, so a repeated callback cannot destroy the level or start the load twice;
// it is not reset, so each request needs a new state.
void RequestNextLevelState::Faded() {
  if (_faded) return;
  _faded = true;
  // The payload or its level may be null; the screens and the scene are still dealt with.
  if (_gameFactory && _gameFactory->level) _gameFactory->level->DestroyLevel();
  FlowScreens::Hide<ReviveScreen>();
  FlowScreens::Hide<InputScreen>();
  FlowScreens::Hide<LevelFailScreen>();
  FlowScreens::Hide<CashScreen>();
  FlowScreens::Hide<LevelCompleteScreenNew>();
  FlowScreens::Hide<CasesScreen>();
  if (NotificationManager* notifications = NotificationManager::Instance()) notifications->Restart();
  // The level is read now and not in Enter, so the scene is that of the level current once the
  // fade is over.
  _sceneLoader->Load(_currentLevelService->Current().Scene.Scene,
                     WhileActive<>([this] { stateMachine.Enter<BuildGameState>(); }), true);
}

}  // namespace game
