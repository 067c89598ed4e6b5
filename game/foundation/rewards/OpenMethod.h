#pragma once
// How a reward was obtained; callers pass it to Reward::ClaimReward. The numbers are the
// stored values. The meta game gives the values their uses as its screens arrive.

namespace game {

enum class OpenMethod {
  None = 0,
  Coins = 1,
  Mission = 2,
  VideoAds = 3,
  Money = 4,
  Slotmachine = 5,
  Cases = 6,
  DailyReward = 7,
  Claim = 8,
};

}  // namespace game
