#pragma once
// The revive offer after the hero's death. Least form: its two buttons raise
// reviveBtnClick and againBtnClick (registered when the screen sets up its buttons); the
// countdown joins with the revive screens. Settings is the ConfigData record
// `reviveScreenSettings`.

#include "engine/core/Event.h"
#include "engine/json/FieldTable.h"
#include "game/foundation/screens/ButtonAndAction.h"
#include "game/foundation/screens/CachedTransitionScreen.h"
#include "game/foundation/config/TunableSettings.h"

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

  ButtonAndAction reviveBtn;
  ButtonAndAction againBtn;
  engine::Event<> reviveBtnClick;
  engine::Event<> againBtnClick;

  void InitButtons() override;
  void Revive() { reviveBtnClick.Raise(); }
  void Again() { againBtnClick.Raise(); }
};

}  // namespace game
