/*
 * Runs the choice that follows the hero's death and hands the same GameFactory payload on to the
 * next state. Button taps, the ad's answer and the failed checks in Enter all end in Revived or
 * GiveUp, and giving up leads to PlayAgain, at once or after an ad. The three bool flags are set
 * and never cleared in this class, so each guarded path runs once per state object.
 */
#include "game/shell/ContinueGameState.h"

#include "engine/core/Debug.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/config/Settings.h"
#include "game/levels/GameFactory.h"
#include "game/services/Analytics.h"
#include "game/services/IAdsService.h"
#include "game/shell/FlowScreens.h"
#include "game/shell/GameLoopState.h"
#include "game/shell/GameStateMachine.h"
#include "game/shell/IContinueService.h"
#include "game/shell/InterstitialTest.h"
#include "game/shell/RequestNextLevelState.h"
#include "game/ui/BattleHudScreen.h"
#include "game/ui/ReviveScreen.h"
#include "game/assembly/PlayerController.h"

namespace game {

void ContinueGameState::Enter(std::shared_ptr<GameFactory> factory) {
  _factory = std::move(factory);
  ReviveScreen* screen = UI::GetScreen<ReviveScreen>();
  if (screen) {
    _reviveScreen = screen;
    _againToken = screen->againBtnClick.Add(WhileActive<>([this] { GiveUp(); }));
    _reviveToken = screen->reviveBtnClick.Add(WhileActive<>([this] { Revive(); }));
  }
  if (!screen) {
    engine::Debug::LogError("ContinueGameState: the UI has no revive screen; giving up");
    GiveUp();
    return;
  }
  // GiveUp may already have entered the next state when it returns, so both early exits leave
  // before the delayed screen is started.
  if (!_continueService->CanContinue()) {
    GiveUp();
    return;
  }
  const float delay = stateMachine.ConfigOrDefault<ReviveScreen::Settings>().showScreenDelay;
  _showScreenRoutine.Start(ShowScreen(weak_from_this(), delay));
}

// Static, with its arguments taken by value: the coroutine keeps its own copies, and the weak
// pointer lets the state be destroyed during the wait.
engine::Routine ContinueGameState::ShowScreen(std::weak_ptr<AbstractGameState> state, float delay) {
  co_await engine::Seconds(delay);
  std::shared_ptr<AbstractGameState> self = state.lock();
  // The state can end during the delay; without this check the HUD would vanish and the revive
  // screen would open over whatever state came next.
  if (!self || !self->IsActive()) co_return;
  if (BattleHudScreen* hud = UI::GetScreen<BattleHudScreen>())
    if (engine::CanvasGroup* group = hud->canvasGroup.Get()) group->setAlpha(0);
  FlowScreens::Show<ReviveScreen>();
}

void ContinueGameState::Revive() {
  // A second revive tap does nothing, even if the first got no answer; "again" still works then,
  // because GiveUp does not look at _reviveRequested.
  if (_reviveRequested || _gaveUp) return;
  _reviveRequested = true;
  _continueService->ContinueRequest(WhileActive<bool>([this](bool granted) { Revived(granted); }));
}

void ContinueGameState::Revived(bool granted) {
  if (!granted) {
    GiveUp();
    return;
  }
  if (PlayerController* hero = _factory->player.Get()) hero->Revive();
  Analytics::AdWatched("Revive", true);
  stateMachine.Enter<GameLoopState>(_factory);
}

void ContinueGameState::GiveUp() {
  if (_gaveUp) return;
  _gaveUp = true;
  const int level = _factory->currentLevelService->LevelNumber();
  if (InterstitialTest::Passes(stateMachine.ConfigOrDefault<Settings>(), *_adsService, level)) {
    engine::Debug::Log("Again ads");
    const bool shown = _adsService->ShowInterstitial(nullptr, WhileActive<>([this] {
      Analytics::AdWatched("Again", false);
      PlayAgain();
    }));
    // Refused after the test: play again at once; "Again ads" was the line of this give-up.
    if (!shown) PlayAgain();
    return;
  }
  engine::Debug::Log("Again");
  PlayAgain();
}

void ContinueGameState::PlayAgain() {
  // Both the ad's close callback and a refused ad lead here, and only the first call resets the
  // service and changes state.
  if (_playingAgain) return;
  _playingAgain = true;
  _continueService->Reset();
  stateMachine.Enter<RequestNextLevelState>(_factory);
}

void ContinueGameState::Exit() {
  // Null when Enter found no screen, in which case no handler was added and there is none to
  // remove.
  if (ReviveScreen* screen = _reviveScreen.Get()) {
    screen->againBtnClick.Remove(_againToken);
    screen->reviveBtnClick.Remove(_reviveToken);
  }
  FlowScreens::Hide<ReviveScreen>();
}

}  // namespace game
