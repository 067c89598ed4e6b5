#pragma once
// Makes an item where its object was destroyed: the object's template binds Death() to its
// own destruction event (a breakable prop's OnDestroyed); no game code calls it.
//
// - Death(): with itemToSpawn set, the item is made at this position + SpawnOffset; at the
//   next physics step, when it has a rigid body, the body's velocity becomes
//   (0, spawnUpForce, 0). That wait runs on the item's own body, not on this component,
//   because the object that drops it is usually gone by then (a destroyed prop goes at the
//   end of its frame, which would stop a routine of its own).
// - Spawned (static; the item) counts it for the run's summary.

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class SpawnItemOnDestroy : public engine::Component {
 public:
  static inline engine::Event<const engine::GameObject&> Spawned;

  SpawnItemOnDestroy() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  std::string itemToSpawn;  // object template
  engine::Vector3 SpawnOffset{0, 1.5f, 0};
  float spawnUpForce = 5;

  void Death();

 private:
  static engine::Routine Launch(engine::Rigidbody* body, float upSpeed);
};

}  // namespace game
