/*
 * Fades a scene's lamps in and out as the time of day enters or leaves night. Lamps add and remove
 * themselves as they are enabled and disabled, and the switcher drives them all together. Prepare
 * must come before SetVisual, because it records the two states the blend runs between.
 */
#include "game/foundation/visual/FlashLampSwitcher.h"

#include <algorithm>

namespace game {

void FlashLampSwitcher::Prepare(TimeState previous, TimeState next) {
  prevFlashState = IsEnableLight(previous);
  currentFlashState = IsEnableLight(next);
  _switching = prevFlashState != currentFlashState;
  // Lamps going into night are switched on dark here, ready to fade in. Coming from night they are
  // left lit, so the fade starts from full.
  if (!prevFlashState) SetActiveLight(currentFlashState, 0);
}

void FlashLampSwitcher::SetVisual(float p) {
  // Going from night to day at p = 0.25 the intensity is 0.75 x 15 = 11.25.
  if (prevFlashState && !currentFlashState)
    SetActiveLight(true, 1 - p);
  else if (!prevFlashState && currentFlashState)
    SetActiveLight(true, p);
  if (p >= 1) _switching = false;
}

void FlashLampSwitcher::SetActiveLight(bool state, float value) {
  for (const auto& lamp : _lights)
    if (FlashLightController* l = lamp.Get()) l->SetIntensity(value * LampIntensity);
  for (auto it = _lights.rbegin(); it != _lights.rend(); ++it)
    if (FlashLightController* l = it->Get()) l->SetEnabled(state);
}

void FlashLampSwitcher::Register(FlashLightController* lamp) {
  if (!lamp) return;
  // A lamp registered twice would otherwise be listed twice.
  for (const auto& l : _lights)
    if (l.Get() == lamp) return;
  _lights.emplace_back(lamp);
  if (_switching) return;
  lamp->SetIntensity(currentFlashState ? LampIntensity : 0);
  lamp->SetEnabled(currentFlashState);
}

void FlashLampSwitcher::Unregister(FlashLightController* lamp) {
  // References to lamps that no longer exist are dropped in the same pass.
  _lights.erase(std::remove_if(_lights.begin(), _lights.end(),
                               [lamp](const engine::Ref<FlashLightController>& l) { return !l || l.Get() == lamp; }),
                _lights.end());
}

void FlashLightController::SetIntensity(float value) {
  for (const auto& light : flashlight)
    if (LampLight* l = light.Get()) l->intensity = value;
}

void FlashLightController::SetEnabled(bool state) {
  for (const auto& light : flashlight)
    if (LampLight* l = light.Get()) l->setEnabled(state);
}

void FlashLightController::OnEnable() {
  if (FlashLampSwitcher* switcher = FlashLampSwitcher::Instance()) switcher->Register(this);
}

void FlashLightController::OnDisable() {
  if (FlashLampSwitcher* switcher = FlashLampSwitcher::Instance()) switcher->Unregister(this);
}

}  // namespace game
