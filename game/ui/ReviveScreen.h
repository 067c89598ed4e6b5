#pragma once
// The revive offer after the hero's death: "Revive" (through a rewarded ad) or "Again" (the
// level once more). Settings is the ConfigData record `reviveScreenSettings`.
//
// - Show() sends "RespawnScreen" "Action" = "Show"; Revive() sends "TryRespawn" and then
//   raises reviveBtnClick, Again() "Skip" and then againBtnClick.
// - Countdown, only with enableContinueTimer: from the show, over continueTimerDuration
//   seconds of game time, timerLabel counts floor(duration x (1 - t)) + 1 down (5 seconds
//   read 6 at the first frame, then 5 .. 1, a second each) and is emptied at the end, when
//   invokeAgainOnContinueFinish presses Again. Without the timer the label stays empty.
// - The again button: shown at once by Reset(); with showAgainBtnDelay above 0 it is hidden
//   on show and fades in over showAgainAnimation seconds after that delay (ShowAgainBtn).
// - Hiding the screen stops the countdown and the delayed again button.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/json/FieldTable.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Text.h"
#include "game/foundation/config/TunableSettings.h"
#include "game/foundation/screens/ButtonAndAction.h"
#include "game/foundation/screens/CachedTransitionScreen.h"

namespace game {

class ReviveScreen : public CachedTransitionScreen {
 public:
  struct Settings : TunableSettings<Settings> {
    float showScreenDelay = 1.5f;  // seconds between the hero's death and the screen
    float showAgainBtnDelay = 0;
    bool enableContinueTimer = false;
    float continueTimerDuration = 5;
    bool invokeAgainOnContinueFinish = false;

    static const engine::FieldTable<Settings>& JsonFields();
  };

  float showAgainAnimation = 1;
  ButtonAndAction reviveBtn;
  ButtonAndAction againBtn;
  engine::Ref<engine::Text> timerLabel;
  engine::Event<> reviveBtnClick;
  engine::Event<> againBtnClick;

  void InitButtons() override;
  void Show(Action finishAct) override;
  void Show() override { Show(Action{}); }
  void Revive();
  void Again();
  void Reset();
  void ShowAgainBtn() { againBtn.Show(showAgainAnimation); }
  void TryStartTimers();
  void ContinueTick(float t);
  void ContinueTicksComplete();
  const Settings& config() const;

  void OnDisable() override;

 private:
  void StopTimers();

  engine::RoutineHandle _countdown;
  engine::RoutineHandle _againDelay;
};

}  // namespace game
