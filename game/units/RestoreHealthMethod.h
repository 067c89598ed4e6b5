#pragma once
// Where restored health comes from; picks the effect shown on the unit.

namespace game {

enum class RestoreHealthMethod {
  PickUp = 0,
  Vampirism = 1,
};

}  // namespace game
