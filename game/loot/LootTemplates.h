#pragma once
// The object templates of the loot, by name:
//   "WorldCash"  a coin: a small solid sphere on the "Loot" layer (it passes dead bodies on
//                "Ignore Raycast", walls and other coins) on a body with gravity.
// Registering twice does nothing.

namespace engine {
class Engine;
}

namespace game {

struct LootTemplates {
  static constexpr const char* WorldCashTemplate = "WorldCash";
  static constexpr const char* LootLayer = "Loot";
  static void Register(engine::Engine& engine);
};

}  // namespace game
