#pragma once
// What every screen, panel and popup can do: show and hide, with or without a callback
// for the end of the transition.

#include <functional>

namespace game {

using Action = std::function<void()>;

class IScreen {
 public:
  virtual ~IScreen() = default;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Show(Action finishAct) = 0;
  virtual void Hide(Action finishAct) = 0;
};

}  // namespace game
