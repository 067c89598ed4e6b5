/*
 * Reads and writes the demo's completion flag through a storage object made anew for each call.
 */
#include "game/shell/DemoGameProgress.h"

#include "game/foundation/storage/BoolStorageData.h"

namespace game {

bool DemoGameProgress::IsComplete() const {
  BoolStorageData stored(DEMO_GAME_KEY, false, false);
  // With the default set to true, even a saved false counts as complete.
  return stored.Value() || _completeByDefault;
}

void DemoGameProgress::SetIsComplete(bool value) {
  BoolStorageData stored(DEMO_GAME_KEY, true, false);
  stored.Value(value);
}

}  // namespace game
