#pragma once
// Bound at start-up for the hero's upgrades; its operations do nothing.

namespace game {

class PlayerUpgradeHandler {};

}  // namespace game
