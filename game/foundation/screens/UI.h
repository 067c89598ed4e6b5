#pragma once
// The scene singleton through which code finds screens and hears them open and close.
//
// - GetScreen<T>(): null when there is no UI object or it has no root; otherwise the
//   root's first screen whose run-time type is exactly T (a subclass does not match).
// - HideAll(): Hide() on every screen of the root, in list order.
// - ShowScreen / HideScreen raise OnShowScreen / OnHideScreen with the screen; without a
//   UI object they do nothing (the screen still shows and hides).
// - It also hosts the button fades of ButtonAndAction, so a fade finishes even when the
//   button's own screen is hidden.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/foundation/screens/AbstractUIScreen.h"
#include "game/foundation/utility/Singletone.h"

namespace game {

class AbstractScreen;

class UI : public Singletone<UI> {
 public:
  UI() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  engine::Ref<AbstractUIScreen> ui;
  engine::Event<AbstractScreen*> OnShowScreen;
  engine::Event<AbstractScreen*> OnHideScreen;

  template <class T>
  static T* GetScreen() {
    AbstractUIScreen* root = Root();
    return root ? root->GetScreen<T>() : nullptr;
  }
  static void HideAll();
  static void ShowScreen(AbstractScreen* screen);
  static void HideScreen(AbstractScreen* screen);

  // The UI object's root, or null.
  static AbstractUIScreen* Root();
};

}  // namespace game
