#pragma once
// An on/off switch: a click flips it while it is active and interactable.
//
// Rules:
// - Setting isOn raises onValueChanged(new state) only when the state changes;
//   SetIsOnWithoutNotify changes it silently.
// - In a ToggleGroup: turning one on turns the others off first (their events come
//   before this one's); turning off the only one on is refused unless the group allows
//   switching off (ToggleGroup.h).
// - `graphic` (the check mark) is enabled exactly while the toggle is on.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Ref<Graphic> graphic;
  Event<bool> onValueChanged;

  bool isOn() const { return _isOn; }
  void setIsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  ToggleGroup* group() const { return _group.Get(); }
  // Joins `g` (nullptr: leaves the current group).
  void setGroup(ToggleGroup* g);

  void OnEnable() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& data) override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool notify);
  void UpdateGraphic();

  bool _isOn = false;
  Ref<ToggleGroup> _group;
};

}  // namespace engine
