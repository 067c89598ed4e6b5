#pragma once
// Throws the coins of a drop (a scene singleton of the level scenes; values from content
// "spawnLoot").
//
// Spawn(point, count, target, offset): with count above maxSpawnCount, maxSpawnCount coins
// share it (each count / max, the first also the remainder), else count coins of 1; coin i
// leaves at 360 / n x i degrees about up along normalise(1 - a, a, 0) x f (f drawn in
// throwForce, a in topDropAngle), spins about up at a rate drawn in eulerRotation and flies
// to target (WorldCash::Throw with cycleDuration). The coins' values add up to count.
// maxSpawnCount below 1 or count below 1 throws nothing (a bad maxSpawnCount is logged);
// without the coin pool nothing is thrown and that is logged once.

#include "engine/json/FieldTable.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/foundation/utility/Singletone.h"

namespace engine {
class Transform;
}

namespace game {

struct SpawnLootSettings {
  int maxSpawnCount = 0;
  engine::Vector2 throwForce{0, 0};
  engine::Vector2 topDropAngle{0.1f, 0.4f};
  engine::Vector2 eulerRotation{0, 0};
  engine::Vector3 cycleDuration{0, 0, 0};
  static const engine::FieldTable<SpawnLootSettings>& JsonFields();
};

class SpawnLootManager : public Singletone<SpawnLootManager> {
 public:
  SpawnLootManager() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  SpawnLootSettings settings;

  // How many coins were thrown.
  int Spawn(engine::Vector3 point, int count, engine::Transform* target, engine::Vector3 targetOffset);

 private:
  bool _toldNoPool = false;
};

}  // namespace game
