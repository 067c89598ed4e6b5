/*
 * Flips a switch and keeps grouped switches exclusive. Clicks and setters go through Toggle::Set,
 * which asks the group before turning off and tells it after turning on; the group then calls Set
 * on the other members. While it does so, _forceOff makes MayTurnOff agree.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::setGroup(ToggleGroup* g) {
  if (ToggleGroup* old = _group.Get()) old->Unregister(this);
  _group = g;
  if (g) g->Register(this);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  UpdateGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = _group.Get()) g->Unregister(this);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsActive() && IsInteractable()) setIsOn(!_isOn);
}

void Toggle::Set(bool value, bool notify) {
  if (value == _isOn) return;
  ToggleGroup* g = _group.Get();
  if (g && !value && !g->MayTurnOff(this)) return;
  // Stored before the group is told, so handlers of the other toggles already see this one on.
  // With A on and B clicked: B becomes on, A turns off and raises its event, then B raises its
  // own.
  _isOn = value;
  UpdateGraphic();
  if (g && value) g->NotifyToggleOn(this, notify);
  if (notify) onValueChanged.Raise(_isOn);
}

void Toggle::UpdateGraphic() {
  if (Graphic* mark = graphic.Get()) mark->setEnabled(_isOn);
}

// ---- ToggleGroup ---------------------------------------------------------------------------

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> out;
  for (auto& r : _toggles)
    if (Toggle* t = r.Get(); t && !t->IsPendingDestroy()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  // The old value is restored rather than set to false, so a nested call from a callback does not
  // end the outer call's exemption early.
  bool before = _forceOff;
  _forceOff = true;
  for (Toggle* t : toggles()) t->Set(false, sendCallback);
  _forceOff = before;
}

void ToggleGroup::Register(Toggle* t) {
  std::erase_if(_toggles, [](const Ref<Toggle>& r) { return !r; });
  if (std::find(_toggles.begin(), _toggles.end(), t) != _toggles.end()) return;
  // Checked before the newcomer is added, so AnyTogglesOn sees only the others. Writing _isOn
  // directly raises no event.
  if (t->isOn() && AnyTogglesOn()) t->_isOn = false, t->UpdateGraphic();
  _toggles.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  std::erase_if(_toggles, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
  bool before = _forceOff;
  _forceOff = true;
  // toggles() returns a fresh list, so a callback that joins or leaves the group does not disturb
  // this loop.
  for (Toggle* t : toggles())
    if (t != on) t->Set(false, sendCallback);
  _forceOff = before;
}

bool ToggleGroup::MayTurnOff(const Toggle* t) const {
  if (allowSwitchOff || _forceOff) return true;
  for (Toggle* other : toggles())
    if (other != t && other->isOn()) return true;
  return false;
}

}  // namespace engine
