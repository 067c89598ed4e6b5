#pragma once
// A Pool of particle effects: a spawned effect always starts from time 0 (children too),
// even when the reused one was mid-play; a despawned one is stopped and cleared.

#include "game/foundation/pools/ParticleSystem.h"
#include "game/foundation/pools/Pool.h"

namespace game {

class ParticlesPool : public Pool<ParticleSystem> {
 public:
  using Pool<ParticleSystem>::Spawn;
  ParticleSystem* Spawn() override;
  void Despawn(engine::Ref<ParticleSystem> o) override;
};

}  // namespace game
