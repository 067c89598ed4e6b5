/*
 * Credits a level's coins to the shared resource store; a count of zero or less is dropped
 * silently, while a missing store is logged and nothing is credited.
 */
#include "game/ui/CashScreen.h"

#include "engine/core/Debug.h"
#include "game/foundation/config/ConfigData.h"
#include "game/meta/GameResourcesList.h"
#include "game/meta/IntResourcesService.h"

namespace game {

void CashScreen::AddCoins(int rewardCount, engine::Transform* start) {
  if (rewardCount <= 0) return;
  IntResourcesService* store = ConfigData::Resources;
  if (!store) {
    engine::Debug::LogError("CashScreen: no global resource store for the level's coins");
    return;
  }
  store->ResourceOperations().Receive(GameResourcesList::softCoins, rewardCount);
}

}  // namespace game
