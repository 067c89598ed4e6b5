#pragma once
// The state factory bound by the entry-point installer: every state is made by the
// container that bound it, with the recipe registered for its type (the states' services
// come from that container and its parents).

#include "engine/di/DiContainer.h"
#include "game/shell/IGameStatesFactory.h"

namespace game {

class GameStatesFactory : public IGameStatesFactory {
 public:
  explicit GameStatesFactory(engine::DiContainer& container) : _container(&container) {}

 protected:
  std::shared_ptr<AbstractGameState> MakeState(StateRecipe recipe) override { return recipe(*_container); }

 private:
  engine::DiContainer* _container;
};

}  // namespace game
