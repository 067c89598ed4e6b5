#pragma once
// Base of every game state. A state is a fresh object for every entry, shared-owned by the
// state machine, which keeps an exited state alive at least until the transition that
// exited it has fully returned (so a state whose Enter is still on the call stack is never
// freed under it).
//
// Callbacks a state hands to screens, services, routines and scene loads are wrapped with
// WhileActive: such a callback does nothing once the state has been exited (or is gone),
// so a late answer never drives the flow from a state that is no longer current.

#include <functional>
#include <memory>
#include <utility>

namespace game {

class GameStateMachine;

class AbstractGameState : public std::enable_shared_from_this<AbstractGameState> {
 public:
  explicit AbstractGameState(GameStateMachine& stateMachine) : stateMachine(stateMachine) {}
  virtual ~AbstractGameState() = default;
  AbstractGameState(const AbstractGameState&) = delete;
  AbstractGameState& operator=(const AbstractGameState&) = delete;

  // From the state's entry until its exit.
  bool IsActive() const { return _isActive; }

 protected:
  GameStateMachine& stateMachine;

  // `f` wrapped so that it runs only while this state is active.
  template <class... Args, class F>
  std::function<void(Args...)> WhileActive(F f) {
    std::weak_ptr<AbstractGameState> weak = weak_from_this();
    return [weak, f = std::move(f)](Args... args) mutable {
      std::shared_ptr<AbstractGameState> self = weak.lock();
      if (self && self->_isActive) f(args...);
    };
  }

 private:
  friend class GameStateMachine;
  bool _isActive = false;
};

}  // namespace game
