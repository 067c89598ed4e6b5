#pragma once
// Base of the reward records (coins, gems, skins, weapons, battles): what the reward is,
// how it is claimed and the text shown for it. Concrete kinds live with the meta game.

#include <string>

#include "game/foundation/rewards/RewardType.h"
#include "game/foundation/rewards/OpenMethod.h"

namespace game {

class Reward {
 public:
  virtual ~Reward() = default;

  RewardType type = RewardType::Battle;

  // Gives the reward to the player; `method` says how it was obtained.
  virtual void ClaimReward(OpenMethod method) = 0;
  virtual std::string GetLabel() const = 0;
};

}  // namespace game
