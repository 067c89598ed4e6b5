#pragma once
// Whether a unit is the hero or an enemy; decides its hit layers and its own layer.

namespace game {

enum class UnitType {
  Player = 0,
  Enemy = 1,
};

}  // namespace game
