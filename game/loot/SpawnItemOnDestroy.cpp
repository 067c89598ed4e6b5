/*
 * Makes the configured item at an offset from this object, announces it, and gives it an upward
 * launch one physics step later.
 */
#include "game/loot/SpawnItemOnDestroy.h"

#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace game {

void SpawnItemOnDestroy::Death() {
  if (itemToSpawn.empty()) return;
  engine::GameObject* item = engine::TemplateRegistry::Of(gameObject().engine())
                                 .Instantiate(itemToSpawn, transform().position() + SpawnOffset,
                                              engine::Quaternion::identity());
  if (!item) return;
  // Raised for every item made, including one without a rigid body, which simply stays where it
  // was placed.
  Spawned.Raise(*item);
  if (auto* body = item->GetComponent<engine::Rigidbody>()) body->StartCoroutine(Launch(body, spawnUpForce));
}

engine::Routine SpawnItemOnDestroy::Launch(engine::Rigidbody* body, float upSpeed) {
  co_await engine::PhysicsStep{};
  // Replaces the whole velocity, so sideways or falling motion gained before this step is lost.
  body->velocity = engine::Vector3(0, upSpeed, 0);
}

}  // namespace game
