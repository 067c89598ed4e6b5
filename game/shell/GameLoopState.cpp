/*
 * Runs the fight by tying events of the level and the hero to screens and transitions. Enter takes
 * both out of the payload and stores a token or subscription for each source it listens to; Exit
 * uses those same fields to detach again. The callbacks that end the fight go through Leave, which
 * passes the payload on, so the next state works on the same GameFactory.
 */
#include "game/shell/GameLoopState.h"

#include "engine/reactive/ObserveEveryValueChanged.h"
#include "game/levels/GameFactory.h"
#include "game/levels/ILevelManager.h"
#include "game/shell/ContinueGameState.h"
#include "game/shell/FlowScreens.h"
#include "game/shell/GameCompleteState.h"
#include "game/shell/GameStateMachine.h"
#include "game/shell/RequestNextLevelState.h"
#include "game/ui/BackToLobbyScreen.h"
#include "game/ui/BattleHudScreen.h"
#include "game/ui/InputScreen.h"
#include "game/ui/LevelPanelScreen.h"
#include "game/ui/NextWaveScreen.h"
#include "game/ui/ProgressScreen.h"
#include "game/assembly/PlayerController.h"

namespace game {

void GameLoopState::Enter(std::shared_ptr<GameFactory> gameFactory) {
  _gameFactory = std::move(gameFactory);
  _level = _gameFactory->level;
  _hero = _gameFactory->player;

  if (BattleHudScreen* hud = UI::GetScreen<BattleHudScreen>()) hud->SetSafeZoneState(false);
  if (LevelPanelScreen* panel = UI::GetScreen<LevelPanelScreen>())
    if (SaveZoneLabel* label = panel->savePanel.Get()) label->SetIsSafe(false);
  FlowScreens::Show<ProgressScreen>();
  FlowScreens::Show<BattleHudScreen>();
  FlowScreens::Show<InputScreen>();
  if (BackToLobbyScreen* pause = UI::GetScreen<BackToLobbyScreen>())
    pause->toLobbyBtn.RegisterAction(WhileActive<>([this] { Leave<RequestNextLevelState>(); }));

  if (std::shared_ptr<ILevelManager> level = _level) {
    // The polling lambda holds its own shared pointer to the level, while the handler reaches
    // _level through this, so the watch has to end in Exit.
    _updateProgress = engine::ObserveEveryValueChanged(
        [level] { return level->Progress().Value(); }, WhileActive<const float&>([this](const float& progress) {
          if (ProgressScreen* screen = UI::GetScreen<ProgressScreen>())
            screen->SetProgress(progress, _level->TotalStages(), _level->CompletedStages());
        }));
    _completeToken = level->OnLevelComplete().Add(WhileActive<>([this] { Leave<GameCompleteState>(); }));
    _stageCompleteToken = level->OnStageComplete().Add(WhileActive<>([] { FlowScreens::Show<NextWaveScreen>(); }));
    _nextStageToken = level->OnNextStageStart().Add(WhileActive<>([] { FlowScreens::Hide<NextWaveScreen>(); }));
  }
  if (PlayerController* hero = _hero.Get())
    _deathToken = hero->OnUnitDeath.Add(WhileActive<AbstractUnit*>([this](AbstractUnit*) { Leave<ContinueGameState>(); }));

  FlowScreens::Hide<NextWaveScreen>();
}

template <class TState>
void GameLoopState::Leave() {
  if (_leaving) return;
  // Set before the transition, because stateMachine.Enter runs this state's Exit before it
  // returns. If the hero dies while a level-complete transition is under way, the second call
  // stops at the check above.
  _leaving = true;
  stateMachine.Enter<TState>(_gameFactory);
}

void GameLoopState::Exit() {
  FlowScreens::Hide<ProgressScreen>();
  FlowScreens::Hide<BattleHudScreen>();
  FlowScreens::Hide<InputScreen>();
  FlowScreens::Hide<BackToLobbyScreen>();
  if (BackToLobbyScreen* pause = UI::GetScreen<BackToLobbyScreen>()) pause->toLobbyBtn.UnregisterAction();
  _updateProgress.Dispose();
  if (_level) {
    _level->OnLevelComplete().Remove(_completeToken);
    _level->OnStageComplete().Remove(_stageCompleteToken);
    _level->OnNextStageStart().Remove(_nextStageToken);
  }
  // The hero is held by a Ref, not a shared pointer, so it may already be gone; its event is
  // touched only when Get() still returns it.
  if (PlayerController* hero = _hero.Get()) hero->OnUnitDeath.Remove(_deathToken);
}

}  // namespace game
