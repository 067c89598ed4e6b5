#pragma once
// A screen with a timed show and hide transition.
//
// Transition: with hideTime > 0 a show or hide takes hideTime seconds of scaled time. A
// show activates the object at once; a hide deactivates it when the time is up. A
// CanvasGroup on the screen fades to 1 or 0 over that time (a show of a hidden screen
// starts from 0). The finish callback arrives when the time is up, for a show and a hide
// alike. With hideTime 0 the state changes and the callback runs inside the call.
// When the screen carries an animator, showParameter (a bool parameter) follows the
// requested state; InitAnimatorParameters takes the name of the animator's parameter 0
// (whatever it is) and, with hideClip naming a clip of its preset, hideTime = its length.
//
// Requests:
// - Show: a disabled screen (disableScreen) stays as it is, raises nothing and finishes at
//   once. A hidden screen is activated, OnShowScreen is raised and the transition runs. A
//   shown one raises OnShowScreen and finishes at once.
// - Hide: only for an enabled screen whose object is active in the hierarchy: raises
//   OnHideScreen and runs the transition. Otherwise it changes and raises nothing and
//   finishes at once.
// - One pending transition per screen; the last request wins. A request opposite to the
//   pending one cancels it (the cancelled callback runs at that moment, after the new
//   transition has begun) and the new transition runs from where the fade is. A request in
//   the same direction raises its event again and joins the pending one: its callback
//   arrives when that one ends (no second deactivation).
// - The finish callback always arrives exactly once: at once when the request changes
//   nothing (a disabled screen, a hide of an inactive screen, a show of a shown one), and
//   at once when the screen is deactivated or destroyed from outside mid-transition (the
//   pending state is applied then). This is deliberate, also for a Show on a disabled
//   screen and a Hide on a hidden one: the flow waits on these callbacks to go on, and a
//   request that swallowed its callback would leave its caller waiting for ever.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "game/foundation/screens/AbstractScreen.h"

namespace game {

class AnimatedScreen : public AbstractScreen {
 public:
  bool disableScreen = false;
  // Name of the hide clip in the animator's preset (empty: none).
  std::string hideClip;
  std::string showParameter;
  float hideTime = 0.0f;

  void UIAwake() override { InitAnimatorParameters(); }
  virtual void InitAnimatorParameters();

  void Show(Action finishAct) override;
  void Hide(Action finishAct) override;
  void Show() override { Show(Action{}); }
  void Hide() override { Hide(Action{}); }

  // A show or hide is under way; TransitionTarget() is its end state.
  bool IsTransitionPending() const { return _pending; }
  bool TransitionTarget() const { return _pendingState; }

  void OnDisable() override;

 private:
  void SetShowState(bool state, Action finalAct);
  // Takes the pending transition out (routine stopped, fade killed); returns its callbacks.
  std::vector<Action> DetachPending();
  void CompletePending();
  static engine::Routine TransitionRoutine(AnimatedScreen* self, std::uint64_t id, float seconds);
  static void CallAll(std::vector<Action>& actions);

  bool _pending = false;
  bool _pendingState = false;
  std::vector<Action> _pendingFinish;
  std::uint64_t _transitionId = 0;
  engine::RoutineHandle _transition;
  engine::Tween _fade;
};

}  // namespace game
