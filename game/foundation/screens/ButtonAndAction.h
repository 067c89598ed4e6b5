#pragma once
// A screen's button with its one action and an optional panel (a canvas group) that fades
// the button in and out.
//
// - RegisterAction(a): attaches the wrapper's click listener to the button exactly once
//   (removed and added again) and makes `a` the one action. UnregisterAction clears the
//   action; the listener stays and then does nothing. A click calls the action, if any.
// - Show(duration) / Hide(duration), SetIsShow(v) (duration 0): SetVisibility.
// - SetVisibility(state, duration):
//   no button: nothing. No panel: the button's object is activated or deactivated at once.
//   A fade running towards the same state: the request is ignored. A fade running the
//   other way: it is cancelled and the new fade starts from the current alpha.
//   Otherwise, when the panel's interactable flag already equals the state (the flag is
//   the visible state): nothing. A duration <= 0 sets alpha 1 or 0 and interactable at
//   once. Otherwise the panel stops being interactable at once, its alpha goes linearly to
//   1 or 0 over `duration` seconds of scaled time, and at the end interactable is set to
//   the state. visibleActionState is true while a fade runs.
// - Fades run on the UI singleton's object, so they finish when the button's screen is
//   hidden. Without a UI object a fade is applied at once (with a warning). A fade whose
//   host stops it ends in its target state.
// The wrapper is neither copied nor moved: its listener and fade refer to it. Destroying it
// detaches the listener and stops its fade.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/screens/IScreen.h"

namespace game {

class UI;

class ButtonAndAction {
 public:
  ButtonAndAction() = default;
  explicit ButtonAndAction(engine::Button* button, engine::CanvasGroup* panelGroup = nullptr)
      : btn(button), panel(panelGroup) {}
  ~ButtonAndAction();
  ButtonAndAction(const ButtonAndAction&) = delete;
  ButtonAndAction& operator=(const ButtonAndAction&) = delete;

  engine::Ref<engine::Button> btn;
  engine::Ref<engine::CanvasGroup> panel;
  Action action;
  bool visibleActionState = false;

  void RegisterAction(Action a);
  void UnregisterAction() { action = nullptr; }

  void Show(float duration) { SetVisibility(true, duration); }
  void Hide(float duration) { SetVisibility(false, duration); }
  void SetIsShow(bool value) { SetVisibility(value, 0.0f); }
  void SetVisibility(bool state, float duration);

 private:
  struct FadeGuard;
  static engine::Routine FadeRoutine(ButtonAndAction* self, std::uint64_t id, float from, bool state, float duration);
  void CancelFade();
  void EndFade(bool state);
  void DetachListener();

  engine::Ref<engine::Button> _listened;
  engine::EventToken _clickToken = 0;
  bool _fadeState = false;
  std::uint64_t _fadeId = 0;
  engine::Ref<UI> _fadeHost;
  engine::RoutineHandle _fade;
};

}  // namespace game
