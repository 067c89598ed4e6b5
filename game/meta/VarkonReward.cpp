/*
 * Pays a claimed reward into the global store as soft or hard coins; the open method plays no
 * part, and without a store the claim does nothing.
 */
#include "game/meta/VarkonReward.h"

#include "game/foundation/config/ConfigData.h"
#include "game/meta/GameResourcesList.h"
#include "game/meta/IntResourcesService.h"

namespace game {

void CoinsReward::ClaimReward(OpenMethod) {
  if (IntResourcesService* store = ConfigData::Resources) store->ResourceOperations().Receive(GameResourcesList::softCoins, count);
}

void GemsReward::ClaimReward(OpenMethod) {
  if (IntResourcesService* store = ConfigData::Resources) store->ResourceOperations().Receive(GameResourcesList::hardCoins, count);
}

}  // namespace game
