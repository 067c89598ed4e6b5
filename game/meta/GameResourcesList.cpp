/*
 * Lists the global identifiers and registers them with their defaults in a store. The order
 * carries the meaning: TryInitialize leaves a registered identifier alone, so specific start
 * amounts go in first and the closing pass over All fills the rest with 0.
 */
#include "game/meta/GameResourcesList.h"

#include <exception>
#include <string>

#include "engine/core/Debug.h"

namespace game {

const std::vector<ResourceId>& GameResourcesList::All() {
  static const std::vector<ResourceId> all{
      level,    levelInSession, totalPurchasedSkills, softCoins, hardCoins, expToken, Cash,   Gold,
      Energy,   Skip,           Crystal1,             Crystal2,  Crystal3,  Crystal4, Metal1, Metal2,
      Metal3,   Metal4,         Chip1,                Chip2,     Chip3,     Chip4,    XP};
  return all;
}

namespace {
// A start amount below 0 (a content or remote mistake) would give a new player a debt that
// the store refuses to load again; start at 0 instead.
int StartAmount(const char* field, int value) {
  if (value >= 0) return value;
  engine::Debug::LogError(std::string("CashSettings.") + field + " is " + std::to_string(value) +
                          ", below 0; new players start with 0");
  return 0;
}
}  // namespace

void GameResourcesList::InitDefaultResources(IResourceOperations<int>& operations, const CashSettings& cashSettings) {
  const int soft = StartAmount("softCoins", cashSettings.softCoins);
  const int hard = StartAmount("hardCoins", cashSettings.hardCoins);
  // Set, unlike TryInitialize, overwrites a value that is already there, which makes this counter
  // restart.
  operations.Set(levelInSession, 0);
  // Must precede the loop below, which would otherwise register the level as 0.
  operations.TryInitialize(level, 1);
  operations.TryInitialize(softCoins, soft);
  operations.TryInitialize(hardCoins, hard);
  operations.TryInitialize(Gold, hard);
  operations.TryInitialize(Cash, soft);
  for (const ResourceId& id : All()) {
    // The try sits inside the loop so that one failure costs only its own identifier; an exception
    // from the calls above it leaves the method.
    try {
      operations.TryInitialize(id, 0);
    } catch (const std::exception& ex) {
      engine::Debug::LogError("GameResourcesList: initialising " + id.Id + " failed: " + ex.what());
    }
  }
}

}  // namespace game
