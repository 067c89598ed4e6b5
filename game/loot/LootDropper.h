#pragma once
// Drops a dead unit's loot (a component on the unit's object; the enemy controller calls it
// after the death delay with its preset's loot box).
//
// DropLoot(box): no box, or a draw of no reward -> nothing. A reward handled by its exact
// kind: coins log "Spawn coins {0}" and the level's SpawnLootManager throws them from the
// unit toward its target (for an enemy, the hero), aimed up x 0.5 on it. Other kinds drop
// nothing. Without a SpawnLootManager in the scene the coins are lost, logged.

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/loot/LootBox.h"

namespace game {

class AbstractUnit;

class LootDropper : public engine::Component {
 public:
  LootDropper() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  void DropLoot(const LootBox* box);

 private:
  void DropCoins(const CoinsReward& reward);
  AbstractUnit* Unit();

  engine::Ref<AbstractUnit> unit;
};

}  // namespace game
