#pragma once
// What a reward gives; the numbers are the stored values.

namespace game {

enum class RewardType { Battle = 0, BattleStage = 1, Skin = 2, Weapon = 3, Coins = 4, Gems = 5 };

}  // namespace game
