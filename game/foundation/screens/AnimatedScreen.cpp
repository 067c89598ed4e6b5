/*
 * Shows and hides a screen with a timed transition. Show and Hide pick the case; SetShowState
 * applies the state at once or starts a fade and a routine that waits hideTime seconds, after
 * which CompletePending applies the end state. The _pending fields describe the one transition in
 * flight: a request in the same direction joins it, an opposite one replaces it. Callback lists
 * are detached from the screen before they are called, so a callback may itself call Show or Hide.
 */
#include "game/foundation/screens/AnimatedScreen.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/screens/UI.h"

namespace game {

void AnimatedScreen::InitAnimatorParameters() {
  engine::Animator* animator = Animator();
  if (!animator) return;
  const engine::AnimatorPreset& preset = animator->preset();
  // The preset's first parameter is taken as the show flag, whatever its name; SetShowState sets
  // it as a bool.
  if (!preset.parameters().empty()) showParameter = preset.parameters()[0].name;
  if (hideClip.empty()) return;
  const int state = preset.FindState(hideClip);
  if (state < 0) {
    engine::Debug::LogWarning("Screen " + gameObject().name() + ": no clip \"" + hideClip + "\" in its animator",
                              this);
    return;
  }
  // The length of this one state times both showing and hiding. The returns above leave hideTime
  // as it was.
  hideTime = static_cast<float>(preset.states()[static_cast<std::size_t>(state)].length);
}

void AnimatedScreen::CallAll(std::vector<Action>& actions) {
  for (Action& a : actions)
    if (a) a();
}

void AnimatedScreen::Show(Action finishAct) {
  if (disableScreen) {
    if (finishAct) finishAct();
    return;
  }
  if (_pending) {
    if (_pendingState) {
      UI::ShowScreen(this);
      _pendingFinish.push_back(std::move(finishAct));
      return;
    }
    // Replaces a running hide. Its callbacks are called last, once the new show is set up. Alpha
    // is not zeroed as it is below, so the screen does not jump to invisible.
    std::vector<Action> cancelled = DetachPending();
    UI::ShowScreen(this);
    SetShowState(true, std::move(finishAct));
    CallAll(cancelled);
    return;
  }
  if (!isShow || !gameObject().activeSelf()) {
    // Must come before SetShowState, which skips the transition when the component is not active.
    SetIsShow(true);
    if (engine::Animator* animator = Animator()) animator->setEnabled(true);
    if (hideTime > 0)
      if (auto* group = GetComponent<engine::CanvasGroup>()) group->setAlpha(0.0f);
    UI::ShowScreen(this);
    SetShowState(true, std::move(finishAct));
    return;
  }
  UI::ShowScreen(this);
  if (finishAct) finishAct();
}

void AnimatedScreen::Hide(Action finishAct) {
  if (disableScreen || !gameObject().activeInHierarchy()) {
    if (finishAct) finishAct();
    return;
  }
  if (_pending && !_pendingState) {
    UI::HideScreen(this);
    _pendingFinish.push_back(std::move(finishAct));
    return;
  }
  // Gives an empty list when nothing was pending, so a plain hide and one that cuts off a show
  // share this path.
  std::vector<Action> cancelled = DetachPending();
  UI::HideScreen(this);
  SetShowState(false, std::move(finishAct));
  CallAll(cancelled);
}

void AnimatedScreen::SetShowState(bool state, Action finalAct) {
  engine::Animator* animator = Animator();
  if (animator && !showParameter.empty()) animator->SetBool(showParameter, state);
  // Without a positive hideTime, or on an inactive object that cannot play the transition, the
  // state is applied at once.
  if (!(hideTime > 0) || !isActiveAndEnabled()) {
    if (hideTime > 0)
      if (auto* group = GetComponent<engine::CanvasGroup>()) group->setAlpha(state ? 1.0f : 0.0f);
    SetIsShow(state);
    if (finalAct) finalAct();
    return;
  }
  _pending = true;
  _pendingState = state;
  _pendingFinish.clear();
  _pendingFinish.push_back(std::move(finalAct));
  if (auto* group = GetComponent<engine::CanvasGroup>()) {
    _fade = engine::Tweens::Fade(
        group, [group] { return group->alpha(); }, [group](float a) { group->setAlpha(a); }, state ? 1.0f : 0.0f,
        hideTime);
    _fade.SetEase(engine::Ease::Linear);
  }
  // Each start and each detach raises the id. If transition 5 is cancelled the id becomes 6 and
  // the next start gets 7, so a late wake-up of 5 matches nothing.
  const std::uint64_t id = ++_transitionId;
  _transition = StartCoroutine(TransitionRoutine(this, id, hideTime));
}

engine::Routine AnimatedScreen::TransitionRoutine(AnimatedScreen* self, std::uint64_t id, float seconds) {
  co_await engine::Seconds(seconds);
  if (self->_pending && self->_transitionId == id) self->CompletePending();
}

std::vector<Action> AnimatedScreen::DetachPending() {
  std::vector<Action> finish;
  if (!_pending) return finish;
  _pending = false;
  finish.swap(_pendingFinish);
  ++_transitionId;
  StopCoroutine(_transition);
  _transition = {};
  _fade.Kill();
  _fade = {};
  return finish;
}

void AnimatedScreen::CompletePending() {
  const bool state = _pendingState;
  // Detached before SetIsShow, since hiding deactivates the object and OnDisable must not find the
  // transition still pending.
  std::vector<Action> finish = DetachPending();
  if (auto* group = GetComponent<engine::CanvasGroup>()) group->setAlpha(state ? 1.0f : 0.0f);
  SetIsShow(state);
  CallAll(finish);
}

void AnimatedScreen::OnDisable() {
  // Deactivated or destroyed from outside mid-transition: the routine is gone, so the
  // pending state is applied here and its callbacks still arrive.
  if (!_pending) return;
  const bool state = _pendingState;
  std::vector<Action> finish = DetachPending();
  if (auto* group = GetComponent<engine::CanvasGroup>()) group->setAlpha(state ? 1.0f : 0.0f);
  // Set directly, because SetIsShow(true) would activate the object again while it is being
  // disabled.
  isShow = state;
  // When only a parent was deactivated, this keeps a hidden screen from coming back with it.
  if (!state) gameObject().SetActive(false);
  CallAll(finish);
}

}  // namespace game
