/*
 * Ties one button click to a replaceable action and fades the button's panel with a routine that
 * runs on another object. With a panel, SetVisibility either calls EndFade directly or starts
 * FadeRoutine, which moves the alpha and then reaches EndFade. Starting, cancelling and ending a
 * fade each raise _fadeId, so a routine holding an older id leaves the panel alone.
 */
#include "game/foundation/screens/ButtonAndAction.h"

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/routines/RoutineExtension.h"
#include "game/foundation/screens/UI.h"

namespace game {

// Ends a fade whose routine is stopped from outside (its host disabled or destroyed).
struct ButtonAndAction::FadeGuard {
  ButtonAndAction* self;
  std::uint64_t id;
  bool state;
  ~FadeGuard() {
    // The id check keeps a leftover guard from ending a fade that has been cancelled or replaced.
    if (self && self->_fadeId == id && self->visibleActionState) self->EndFade(state);
  }
};

ButtonAndAction::~ButtonAndAction() {
  CancelFade();
  DetachListener();
}

void ButtonAndAction::DetachListener() {
  if (engine::Button* old = _listened.Get()) old->onClick.Remove(_clickToken);
  _listened.Reset();
  _clickToken = 0;
}

void ButtonAndAction::RegisterAction(Action a) {
  if (engine::Button* button = btn.Get()) {
    DetachListener();
    _clickToken = button->onClick.Add([this] {
      // The action is looked up at click time, so replacing or clearing it needs no new listener.
      if (action) action();
    });
    _listened = button;
  }
  action = std::move(a);
}

void ButtonAndAction::CancelFade() {
  // Raised before StopCoroutine, so a guard destroyed by the stop sees a foreign id and does not
  // jump the panel to the old target.
  ++_fadeId;
  if (UI* host = _fadeHost.Get()) host->StopCoroutine(_fade);
  _fadeHost.Reset();
  _fade = {};
  visibleActionState = false;
}

void ButtonAndAction::EndFade(bool state) {
  ++_fadeId;
  _fadeHost.Reset();
  _fade = {};
  visibleActionState = false;
  if (engine::CanvasGroup* group = panel.Get()) {
    group->setAlpha(state ? 1.0f : 0.0f);
    group->interactable = state;
  }
}

engine::Routine ButtonAndAction::FadeRoutine(ButtonAndAction* self, std::uint64_t id, float from, bool state,
                                             float duration) {
  FadeGuard guard{self, id, state};
  const float to = state ? 1.0f : 0.0f;
  co_await RoutineExtension::StartLerp(
      duration,
      [self, id, from, to](float p) {
        if (self->_fadeId != id) return;
        if (engine::CanvasGroup* group = self->panel.Get()) group->setAlpha(engine::Mathf::Lerp(from, to, p));
      },
      nullptr);
  // Disarms the guard, since a fade that ran to its end is finished by the line below.
  guard.self = nullptr;
  if (self->_fadeId == id) self->EndFade(state);
}

void ButtonAndAction::SetVisibility(bool state, float duration) {
  engine::Button* button = btn.Get();
  if (!button) return;
  engine::CanvasGroup* group = panel.Get();
  if (!group) {
    button->gameObject().SetActive(state);
    return;
  }
  // interactable is false during a fade in either direction, so the fade's own target is compared
  // first. Otherwise a hide requested halfway through a show would match false and be ignored.
  if (visibleActionState) {
    if (_fadeState == state) return;
    CancelFade();
  } else if (group->interactable == state) {
    return;
  }
  if (!(duration > 0)) {
    EndFade(state);
    return;
  }
  UI* host = UI::Instance();
  if (!host || !host->CanRunRoutines()) {
    engine::Debug::LogWarning("Button " + button->gameObject().name() +
                              ": no UI object to run its fade on; the fade is applied at once");
    EndFade(state);
    return;
  }
  visibleActionState = true;
  _fadeState = state;
  group->interactable = false;
  const std::uint64_t id = ++_fadeId;
  _fadeHost = host;
  engine::RoutineHandle handle = host->StartCoroutine(FadeRoutine(this, id, group->alpha(), state, duration));
  // If the fade already ended inside StartCoroutine, EndFade has changed the id and the finished
  // handle is not kept.
  if (_fadeId == id && visibleActionState) _fade = handle;
}

}  // namespace game
