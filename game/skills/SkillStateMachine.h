#pragma once
// Holds the one active state of a skill that chains small reusable states (play an
// animation, jump, turn to a target, complete the skill) and switches between them.
//
// - Enter<TState>(payloads...) with none, one or two payloads: ChangeState<TState>(), then the
//   new state's Enter(payloads...), and the state is returned; the caller then runs its Play
//   routine to its end (`co_await state->Play();`). The returned handle keeps the state alive
//   while the caller's routine holds it, even after the machine moved on.
// - ChangeState<TState>(): the active state, if any, is exited first; then the factory makes
//   a new TState (states are never reused), which becomes the active state. When the factory
//   makes none, the machine is idle afterwards and nothing is entered.
// - Exit() / Interrupt(): the active state's Exit() / Interrupt(), if any; then idle.
// A skill calls Interrupt() from its interrupt hook and Exit() when it finishes.

#include <memory>
#include <typeindex>
#include <typeinfo>

#include "game/skills/IExitableSkillState.h"
#include "game/skills/ISkillStatesFactory.h"

namespace game {

class AbstractUnit;

class SkillStateMachine {
 public:
  explicit SkillStateMachine(std::shared_ptr<ISkillStatesFactory> factory);
  // With a new BaseSkillStatesFactory for the unit.
  explicit SkillStateMachine(AbstractUnit* unit);

  template <class TState, class... TPayloads>
  std::shared_ptr<TState> Enter(const TPayloads&... payloads) {
    static_assert(sizeof...(TPayloads) <= 2, "a state takes at most two payloads");
    std::shared_ptr<TState> state = ChangeState<TState>();
    if (state) state->Enter(payloads...);
    return state;
  }

  template <class TState>
  std::shared_ptr<TState> ChangeState() {
    ExitActive();
    std::shared_ptr<TState> state = GetState<TState>();
    _activeState = state;
    return state;
  }

  // A new state of TState from the factory; null when it makes none.
  template <class TState>
  std::shared_ptr<TState> GetState() {
    if (!_factory) return nullptr;
    return std::dynamic_pointer_cast<TState>(_factory->GetState(std::type_index(typeid(TState))));
  }

  void Exit();
  void Interrupt();

  IExitableSkillState* ActiveState() const { return _activeState.get(); }
  ISkillStatesFactory* Factory() const { return _factory.get(); }

 private:
  void ExitActive();

  std::shared_ptr<ISkillStatesFactory> _factory;
  std::shared_ptr<IExitableSkillState> _activeState;
};

}  // namespace game
