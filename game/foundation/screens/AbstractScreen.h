#pragma once
// Base of the game's screens. A screen is a scene object under the UI root that is shown
// and hidden, never destroyed.
//
// - IsShow reads the shown flag; SetIsShow stores it and activates or deactivates the
//   screen's object to match.
// - UIAwake runs when the object is created (Awake), UIStart before its first frame
//   (Start). InitButtons binds the screen's buttons; the base only marks it done.
// - Animator() is the optional animator on the same object, looked up on first use.

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/foundation/screens/IScreen.h"

namespace game {

class AbstractScreen : public engine::Component, public IScreen {
 public:
  AbstractScreen() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  bool IsShow() const { return isShow; }
  void SetIsShow(bool value);
  bool IsInited() const { return isInited; }

  virtual void UIAwake() {}
  virtual void UIStart() {}
  virtual void InitButtons() { isInited = true; }

  void Awake() override { UIAwake(); }
  void Start() override { UIStart(); }

 protected:
  engine::Animator* Animator();

  bool isInited = false;
  bool isShow = false;

 private:
  engine::Ref<engine::Animator> _animator;
  bool _animatorLooked = false;
};

}  // namespace game
