#pragma once
// The rewards of the game's tables (loot boxes, cases): a picture, a weight for weighted
// draws and a rarity on top of Reward. CoinsReward and GemsReward give `count` of the global
// store's "softCoins" / "hardCoins" when claimed; their label is the kind's text icon, a
// blank and the count (no text icons yet: the blank and the count).

#include <string>

#include "game/foundation/rewards/Reward.h"

namespace game {

enum class Rarity : int { Common = 1, Uncommon = 2, Rare = 4, Epic = 8, Legendary = 16 };

class VarkonReward : public Reward {
 public:
  std::string icon;
  float dropWeight = 1;
  Rarity rarity = Rarity::Common;

  virtual bool IsAvailable() const = 0;
  virtual bool IsOpen() const = 0;
  const std::string& GetSprite() const { return icon; }
};

class CoinsReward : public VarkonReward {
 public:
  explicit CoinsReward(int amount = 0) : count(amount) { type = RewardType::Coins; }
  int count = 0;
  void ClaimReward(OpenMethod method) override;
  std::string GetLabel() const override { return " " + std::to_string(count); }
  bool IsAvailable() const override { return true; }
  bool IsOpen() const override { return true; }
};

class GemsReward : public VarkonReward {
 public:
  explicit GemsReward(int amount = 0) : count(amount) { type = RewardType::Gems; }
  int count = 0;
  void ClaimReward(OpenMethod method) override;
  std::string GetLabel() const override { return " " + std::to_string(count); }
  bool IsAvailable() const override { return true; }
  bool IsOpen() const override { return true; }
};

}  // namespace game
