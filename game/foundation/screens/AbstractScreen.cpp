/*
 * Stores the shown flag before switching the object's activity, and looks the animator up once,
 * remembering a miss too.
 */
#include "game/foundation/screens/AbstractScreen.h"

#include "engine/scene/GameObject.h"

namespace game {

void AbstractScreen::SetIsShow(bool value) {
  isShow = value;
  gameObject().SetActive(value);
}

engine::Animator* AbstractScreen::Animator() {
  if (!_animatorLooked) {
    _animatorLooked = true;
    _animator = GetComponent<engine::Animator>();
  }
  return _animator.Get();
}

}  // namespace game
