#pragma once
// The game flow: the program's main loop as a chain of states. It has no per-frame work of
// its own; the active state requests every transition from a callback.
//
// A transition, Enter<TState>() or Enter<TState>(payload):
// 1. when a state is active: log "Game: Exit from state: " + its class name, then its Exit();
// 2. a new TState from the factory;
// 3. it becomes the active state;
// 4. log "Game: Enter to state: " + its class name (both lines through CustomDebug);
// 5. its Enter() or Enter(payload).
// A state may request the next transition from inside its own Enter: the new state is made
// and entered while the old Enter is still on the stack (the old one has been exited).
// Exited states stay alive at least until the outermost transition has returned and the
// routine step or callback that requested it has ended (they are released with the next
// frame's posted work); a state that is no longer active ignores its late callbacks
// (AbstractGameState::WhileActive).
// When the factory cannot make the state (step 2), an error is logged and the exited state
// stays recorded as the active one, as before.
// Every state type declares `static constexpr const char* StateName` (its class name).
// Main thread only.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "game/foundation/utility/CustomDebug.h"
#include "game/foundation/config/IConfigProviderService.h"
#include "game/foundation/routines/IRoutineRunner.h"
#include "game/shell/IGameStatesFactory.h"
#include "game/shell/IPayloadState.h"
#include "game/shell/IState.h"

namespace game {

class IntResourcesService;

class GameStateMachine {
 public:
  GameStateMachine(IGameStatesFactory& factory, IRoutineRunner& routineRunner, IntResourcesService& resourcesService,
                   IConfigProviderService& configProviderService)
      : _factory(&factory),
        _routineRunner(&routineRunner),
        _resourcesService(&resourcesService),
        _configProviderService(&configProviderService) {}
  ~GameStateMachine() { *_alive = false; }
  GameStateMachine(const GameStateMachine&) = delete;
  GameStateMachine& operator=(const GameStateMachine&) = delete;

  template <class TState>
  void Enter() {
    static_assert(std::is_base_of_v<IState, TState>, "Enter() needs an IState");
    Transition<TState>([](TState& state) { state.Enter(); });
  }
  template <class TState, class TPayload>
  void Enter(TPayload payload) {
    static_assert(std::is_base_of_v<IPayloadState<TPayload>, TState>, "Enter(payload) needs an IPayloadState");
    Transition<TState>([&payload](TState& state) { state.Enter(std::move(payload)); });
  }

  IRoutineRunner& RoutineRunner() const { return *_routineRunner; }
  IntResourcesService& ResourcesService() const { return *_resourcesService; }
  IConfigProviderService& Configs() const { return *_configProviderService; }
  // The configuration record of type T, or (when the lookup finds nothing, which the store
  // logs) a default-constructed one.
  template <class T>
  const T& ConfigOrDefault() const {
    if (const T* found = _configProviderService->Get<T>()) return *found;
    static const T fallback{};
    return fallback;
  }

  // The class name of the state entered last ("" before the first transition).
  const std::string& ActiveStateName() const { return _activeName; }
  const AbstractGameState* ActiveState() const { return _activeState.get(); }
  // Raised with the state's class name after the enter line, before its Enter runs.
  engine::Event<const std::string&> StateEntered;

 private:
  // Keeps exited states alive until the outermost transition returns.
  class TransitionScope {
   public:
    explicit TransitionScope(GameStateMachine& machine) : _machine(machine) { ++_machine._depth; }
    ~TransitionScope() {
      if (--_machine._depth == 0) _machine.ReleaseRetired();
    }

   private:
    GameStateMachine& _machine;
  };

  template <class TState, class F>
  void Transition(F enter) {
    TransitionScope scope(*this);
    ExitActive();
    std::shared_ptr<TState> state = _factory->GetState<TState>();
    if (!state) {
      engine::Debug::LogError(std::string("Game: could not make state ") + TState::StateName);
      return;
    }
    _activeState = state;
    _activeExit = state.get();
    _activeName = TState::StateName;
    static_cast<AbstractGameState&>(*state)._isActive = true;
    CustomDebug::Log("Game: Enter to state: " + _activeName);
    StateEntered.Raise(_activeName);
    enter(*state);
  }
  // Exited states are released on the next frame's posted work, never inside the step of a
  // routine or callback that one of them may still be running; without a current engine,
  // at once.
  void ReleaseRetired();
  void ExitActive() {
    if (!_activeState) return;
    CustomDebug::Log("Game: Exit from state: " + _activeName);
    std::shared_ptr<AbstractGameState> exited = _activeState;
    _retired.push_back(exited);
    if (exited->_isActive) {
      exited->_isActive = false;
      _activeExit->Exit();
    }
  }

  IGameStatesFactory* _factory;
  IRoutineRunner* _routineRunner;
  IntResourcesService* _resourcesService;
  IConfigProviderService* _configProviderService;
  std::shared_ptr<AbstractGameState> _activeState;
  IExitableState* _activeExit = nullptr;
  std::string _activeName;
  std::vector<std::shared_ptr<AbstractGameState>> _retired;
  int _depth = 0;
  bool _releasePosted = false;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
