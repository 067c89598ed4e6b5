/*
 * Hands out the level in play, generating it on first request and keeping it until a reset. The
 * level number lives in the global store, so changing it leaves an already cached level in place
 * until Reset().
 */
#include "game/levels/CurrentLevelService.h"

#include <algorithm>

#include "game/foundation/config/ConfigData.h"
#include "game/levels/LevelRewardConfiguration.h"
#include "game/meta/GameResourcesList.h"
#include "game/meta/IntResourcesService.h"

namespace game {

const Level& CurrentLevelService::Current() {
  if (!_current) {
    if (_generator->DebugEnabled()) _generator->ResetStoredLevel();
    _current = _generator->Generate(LevelNumber());
  }
  return *_current;
}

int CurrentLevelService::LevelNumber() const { return _resources->Amount(GameResourcesList::level); }

void CurrentLevelService::SetLevelNumber(int value) {
  _resources->ResourceOperations().Set(GameResourcesList::level, value);
}

int CurrentLevelService::Reward() const {
  const auto& rewards = ConfigData::GetOrDefault<LevelRewardConfiguration>().Rewards;
  if (rewards.empty()) return 0;
  const long long last = static_cast<long long>(rewards.size()) - 1;
  // With three rewards, level 2 gives index 0, level 1 gives -1 raised to 0, and level 9 gives 7
  // lowered to 2.
  const long long index = std::clamp(static_cast<long long>(LevelNumber()) - 2, 0LL, last);
  return rewards[static_cast<std::size_t>(index)];
}

}  // namespace game
