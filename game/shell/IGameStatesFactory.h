#pragma once
// Makes game states: GetState<TState>() gives a NEW TState on every call (never a reused
// one), or null when it cannot be made (the reason is logged).

#include <memory>

#include "game/shell/AbstractGameState.h"

namespace engine {
class DiContainer;
}

namespace game {

class IGameStatesFactory {
 public:
  virtual ~IGameStatesFactory() = default;

  template <class TState>
  std::shared_ptr<TState> GetState() {
    return std::static_pointer_cast<TState>(MakeState(&Recipe<TState>));
  }

 protected:
  // Makes one state from the container's bindings.
  using StateRecipe = std::shared_ptr<AbstractGameState> (*)(engine::DiContainer&);
  virtual std::shared_ptr<AbstractGameState> MakeState(StateRecipe recipe) = 0;

 private:
  template <class TState>
  static std::shared_ptr<AbstractGameState> Recipe(engine::DiContainer& container);
};

}  // namespace game

#include "engine/di/DiContainer.h"

namespace game {

template <class TState>
std::shared_ptr<AbstractGameState> IGameStatesFactory::Recipe(engine::DiContainer& container) {
  return std::shared_ptr<TState>(container.Create<TState>());
}

}  // namespace game
