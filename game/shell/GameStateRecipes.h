#pragma once
// The construction recipe of every game state: each takes its services from the container
// (a missing one makes the state fail to be made, with the binding named in the error).

namespace engine {
class DiContainer;
}

namespace game {

struct GameStateRecipes {
  static void Register(engine::DiContainer& container);
};

}  // namespace game
