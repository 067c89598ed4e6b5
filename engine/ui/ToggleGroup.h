#pragma once
// Makes its toggles exclusive: at most one is on.
//
// Rules:
// - Members are the toggles that joined with Toggle::setGroup, active or not (a hidden
//   toggle keeps its place); destroyed toggles drop out.
// - allowSwitchOff false: the one toggle on cannot be turned off by itself (turning
//   another on moves the choice). Nothing turns a toggle on by itself: a group may start
//   with none on.
// - A toggle that joins while on, when another member is already on, is turned off
//   silently.
// - SetAllTogglesOff turns every member off, whatever allowSwitchOff says.

#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  ToggleGroup() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  bool allowSwitchOff = false;

  std::vector<Toggle*> toggles() const;
  bool AnyTogglesOn() const;
  // The members that are on (at most one, unless changed without the group).
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool sendCallback = true);

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  void NotifyToggleOn(Toggle* t, bool sendCallback);
  bool MayTurnOff(const Toggle* t) const;

  std::vector<Ref<Toggle>> _toggles;
  bool _forceOff = false;
};

}  // namespace engine
