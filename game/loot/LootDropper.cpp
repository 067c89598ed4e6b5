/*
 * Draws one reward from a dead unit's loot box and, if it is coins, passes them to the scene's
 * spawner. DropLoot picks the reward and its kind, DropCoins gathers the position and target from
 * the unit.
 */
#include "game/loot/LootDropper.h"

#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/loot/SpawnLootManager.h"
#include "game/units/AbstractUnit.h"

namespace game {

AbstractUnit* LootDropper::Unit() {
  // Looked up on first use and kept; if the kept reference has gone empty, the lookup runs again.
  if (!unit) unit = GetComponent<AbstractUnit>();
  return unit.Get();
}

void LootDropper::DropLoot(const LootBox* box) {
  if (!box) return;
  const std::shared_ptr<const VarkonReward> reward = box->GetRandomValue();
  if (!reward) return;
  // Exact kinds only, as a table of handlers would.
  if (typeid(*reward) == typeid(CoinsReward)) DropCoins(static_cast<const CoinsReward&>(*reward));
}

void LootDropper::DropCoins(const CoinsReward& reward) {
  AbstractUnit* owner = Unit();
  if (!owner) return;
  // Logged before the spawner is looked up, so this line also appears for coins that are then
  // lost.
  engine::Debug::Log(engine::Format("Spawn coins {0}", reward.count));
  SpawnLootManager* spawner = SpawnLootManager::Instance();
  if (!spawner) {
    engine::Debug::LogError(engine::Format("LootDropper: no SpawnLootManager in the scene, {0} coins of {1} lost",
                                           reward.count, owner->gameObject().name()));
    return;
  }
  spawner->Spawn(owner->transform().position(), reward.count, owner->Target(), engine::Vector3::up() * 0.5f);
}

}  // namespace game
