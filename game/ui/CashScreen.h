#pragma once
// The coin counter and the coin flight. Least form: AddCoins credits the coins to the
// global store's "softCoins" at once (the flight, when it is built, is only the picture, so
// stopping it never loses the reward); a count of 0 or less adds nothing.

#include "engine/scene/Transform.h"
#include "game/foundation/screens/CachedTransitionScreen.h"

namespace game {

class CashScreen : public CachedTransitionScreen {
 public:
  void AddCoins(int rewardCount, engine::Transform* start);
};

}  // namespace game
