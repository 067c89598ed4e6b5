/*
 * Splits a drop's value over a limited number of coins and throws them in an even ring around the
 * drop point. Spawn settles the count and the share per coin first, then for each coin draws a
 * force and an angle, takes a pooled WorldCash, places it and hands it to Throw. The settings come
 * through the JSON field table. The loop ends early when the pool gives no coin.
 */
#include "game/loot/SpawnLootManager.h"

#include "engine/core/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/text/Format.h"
#include "game/foundation/pools/PoolsManager.h"
#include "game/foundation/utility/GameRandom.h"
#include "game/loot/WorldCash.h"

namespace game {

const engine::FieldTable<SpawnLootSettings>& SpawnLootSettings::JsonFields() {
  static const auto table = engine::FieldTable<SpawnLootSettings>()
                                .Field("maxSpawnCount", &SpawnLootSettings::maxSpawnCount)
                                .Field("throwForce", &SpawnLootSettings::throwForce)
                                .Field("topDropAngle", &SpawnLootSettings::topDropAngle)
                                .Field("eulerRotation", &SpawnLootSettings::eulerRotation)
                                .Field("cycleDuration", &SpawnLootSettings::cycleDuration);
  return table;
}

int SpawnLootManager::Spawn(engine::Vector3 point, int count, engine::Transform* target, engine::Vector3 targetOffset) {
  const int max = settings.maxSpawnCount;
  if (max < 1) {
    engine::Debug::LogError(engine::Format("SpawnLootManager: maxSpawnCount is {0}, no coin is thrown", max));
    return 0;
  }
  if (count < 1) return 0;
  // Up to max, each coin is worth 1. Above it the value is divided: 23 with max 10 gives per 2 and
  // rest 3, so the first coin carries 5 and the other nine 2 each.
  int per = 1, rest = 0;
  if (count > max) {
    per = count / max;
    rest = count % max;
    count = max;
  }
  PoolsManager* pools = PoolsManager::Instance();
  engine::RandomSource& random = GameRandom();
  // The checks above leave count at 1 or more, so the division is defined; 8 coins stand 45
  // degrees apart.
  const float step = 360.0f / static_cast<float>(count);
  int thrown = 0;
  for (int i = 0; i < count; ++i) {
    const float f = random.Range(settings.throwForce.x, settings.throwForce.y);
    const float a = random.Range(settings.topDropAngle.x, settings.topDropAngle.y);
    // Normalising before scaling makes f the full length of the impulse whatever a is; a only
    // tilts it, 0 being level and 1 straight up.
    const engine::Vector3 direction = engine::Quaternion::AngleAxis(step * static_cast<float>(i), engine::Vector3::up()) *
                                      (engine::Vector3(1 - a, a, 0).Normalized() * f);
    WorldCash* coin = pools ? pools->RetrieveElement<WorldCash>("") : nullptr;
    if (!coin) {
      if (!_toldNoPool) engine::Debug::LogError("SpawnLootManager: no pool of world coins");
      _toldNoPool = true;
      return thrown;
    }
    coin->transform().setPosition(point);
    // The position is set before this call because Throw raises Thrown, whose subscribers receive
    // the coin.
    coin->Throw(target, targetOffset, direction, per + (i == 0 ? rest : 0), settings.cycleDuration);
    if (engine::Rigidbody* body = coin->Rb())
      body->angularVelocity = engine::Vector3(0, random.Range(settings.eulerRotation.x, settings.eulerRotation.y), 0);
    ++thrown;
  }
  return thrown;
}

}  // namespace game
