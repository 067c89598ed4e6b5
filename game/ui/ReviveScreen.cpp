/*
 * Runs the revive offer: each show reports itself, restores both buttons and starts the optional
 * timers afresh. The two choices report to analytics and then raise their events, which leaves the
 * actual revive or restart to the listeners. The countdown can make the second choice by itself,
 * through the same Again() as the button. Both timers are coroutines on this screen, tracked by
 * handles so that a new show or a disable can end them.
 */
#include "game/ui/ReviveScreen.h"

#include <cmath>
#include <string>

#include "game/foundation/config/ConfigData.h"
#include "game/foundation/routines/RoutineExtension.h"
#include "game/services/Analytics.h"

namespace game {

namespace {

void Respawn(const char* action) { Analytics::SendEvent("RespawnScreen", engine::AnalyticsParams{{"Action", action}}); }

}  // namespace

const engine::FieldTable<ReviveScreen::Settings>& ReviveScreen::Settings::JsonFields() {
  static const auto table = engine::FieldTable<Settings>()
                                .Field("showScreenDelay", &Settings::showScreenDelay)
                                .Field("showAgainBtnDelay", &Settings::showAgainBtnDelay)
                                .Field("enableContinueTimer", &Settings::enableContinueTimer)
                                .Field("continueTimerDuration", &Settings::continueTimerDuration)
                                .Field("invokeAgainOnContinueFinish", &Settings::invokeAgainOnContinueFinish);
  return table;
}

const ReviveScreen::Settings& ReviveScreen::config() const { return ConfigData::GetOrDefault<Settings>(); }

void ReviveScreen::InitButtons() {
  CachedTransitionScreen::InitButtons();
  reviveBtn.RegisterAction([this] { Revive(); });
  againBtn.RegisterAction([this] { Again(); });
}

void ReviveScreen::Show(Action finishAct) {
  CachedTransitionScreen::Show(std::move(finishAct));
  Respawn("Show");
  // Reset comes before the timers because it shows the again button, which TryStartTimers may then
  // hide until its delay is over.
  Reset();
  TryStartTimers();
}

void ReviveScreen::Revive() {
  Respawn("TryRespawn");
  reviveBtnClick.Raise();
}

void ReviveScreen::Again() {
  // Sent for a press and for an expired countdown alike, as both arrive here.
  Respawn("Skip");
  againBtnClick.Raise();
}

void ReviveScreen::Reset() {
  reviveBtn.SetIsShow(true);
  againBtn.SetIsShow(true);
  if (engine::Text* label = timerLabel.Get()) label->setText("");
}

void ReviveScreen::TryStartTimers() {
  // Ends the timers of an earlier show, so two countdowns never write the same label.
  StopTimers();
  const Settings& settings = config();
  // An inactive or disabled screen gets no timers, and its again button stays visible because this
  // check precedes the hiding.
  if (!isActiveAndEnabled()) return;
  if (settings.showAgainBtnDelay > 0) {
    againBtn.SetIsShow(false);
    _againDelay = RoutineExtension::WaitAndStart(*this, settings.showAgainBtnDelay, [this] { ShowAgainBtn(); });
  }
  if (!settings.enableContinueTimer) return;
  _countdown = RoutineExtension::StartLerp(
      *this, settings.continueTimerDuration, [this](float t) { ContinueTick(t); }, [this] { ContinueTicksComplete(); });
}

void ReviveScreen::ContinueTick(float t) {
  // t runs from 0 to 1 over the countdown: for 5 seconds, t = 0.5 leaves 2.5, which reads 3.
  const float left = config().continueTimerDuration * (1 - t);
  if (engine::Text* label = timerLabel.Get())
    label->setText(std::to_string(static_cast<int>(std::floor(left)) + 1));
}

void ReviveScreen::ContinueTicksComplete() {
  // The finished routine's handle is dropped before Again() raises its event, so listeners that
  // hide the screen find no countdown left to stop.
  _countdown = {};
  if (engine::Text* label = timerLabel.Get()) label->setText("");
  if (config().invokeAgainOnContinueFinish) Again();
}

void ReviveScreen::StopTimers() {
  StopCoroutine(_countdown);
  StopCoroutine(_againDelay);
  _countdown = _againDelay = {};
}

void ReviveScreen::OnDisable() {
  CachedTransitionScreen::OnDisable();
  StopTimers();
}

}  // namespace game
