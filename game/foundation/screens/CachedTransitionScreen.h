#pragma once
// The base of every concrete screen: remembers the screen that opened it (receiverScreen)
// so Back() returns there.
//
// - Show(receiver, finalAct): stores receiver, then ShowRule(receiver, finalAct).
// - ShowRule (default): Hide() the previous screen, then Show(finalAct) this one.
// - BackRule (default): with a receiver that is not shown, the receiver's
//   Show(this, finalAct) (so it remembers this screen in turn); with any receiver, it
//   becomes the root's current screen. Then Hide() this screen in every case. finalAct is
//   called only through the receiver's show.
// - UIAwake runs InitAnimatorParameters, then InitButtons.

#include "engine/core/Object.h"
#include "game/foundation/screens/AnimatedScreen.h"

namespace game {

class CachedTransitionScreen : public AnimatedScreen {
 public:
  engine::Ref<CachedTransitionScreen> receiverScreen;

  using AnimatedScreen::Show;
  virtual void Show(CachedTransitionScreen* receiver, Action finalAct);
  virtual void ShowRule(CachedTransitionScreen* prevScreen, Action finalAct);
  virtual void BackRule(Action finalAct);
  virtual void Back(Action finalAct) { BackRule(std::move(finalAct)); }
  virtual void Back() { Back(Action{}); }
  virtual void BecomeCurrentScreen() {}

  void UIAwake() override;
};

}  // namespace game
