#include "game/ui/ReviveScreen.h"

namespace game {

const engine::FieldTable<ReviveScreen::Settings>& ReviveScreen::Settings::JsonFields() {
  static const auto table = engine::FieldTable<Settings>()
                                .Field("showScreenDelay", &Settings::showScreenDelay)
                                .Field("showAgainBtnDelay", &Settings::showAgainBtnDelay)
                                .Field("enableContinueTimer", &Settings::enableContinueTimer)
                                .Field("continueTimerDuration", &Settings::continueTimerDuration)
                                .Field("invokeAgainOnContinueFinish", &Settings::invokeAgainOnContinueFinish);
  return table;
}

void ReviveScreen::InitButtons() {
  CachedTransitionScreen::InitButtons();
  reviveBtn.RegisterAction([this] { Revive(); });
  againBtn.RegisterAction([this] { Again(); });
}

}  // namespace game
