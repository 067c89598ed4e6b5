#pragma once
// What a skill that is not itself a web skill needs of the web ropes (the fatalities web their
// victim before they strike): a soft web shot from one bone to another, and its despawn.
//
// - Shoot(spawn, target, flyDuration): a new soft web from `spawn` that reaches `target`
//   flyDuration seconds later; its id, 0 when none was made.
// - Despawn(web, detachSpawn, detachTarget): lets the web go, the named ends coming loose
//   first; an id that is 0, unknown or already despawned does nothing.
// - Find(): the scene's web shooter (the rope spawner, a start-up service), or null without
//   one; callers then go on without a visible web.

#include <cstdint>

#include "engine/core/Engine.h"

namespace engine {
class Transform;
}

namespace game {

class IWebShooter {
 public:
  using WebId = std::uint64_t;

  virtual ~IWebShooter() = default;
  virtual WebId Shoot(engine::Transform* spawn, engine::Transform* target, float flyDuration) = 0;
  virtual void Despawn(WebId web, bool detachSpawn, bool detachTarget) = 0;

  static IWebShooter* Find() {
    engine::Engine* current = engine::Engine::Current();
    return current ? current->FindObjectOfType<IWebShooter>() : nullptr;
  }
};

}  // namespace game
