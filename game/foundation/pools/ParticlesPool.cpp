/*
 * Restarts effects as they are spawned and clears them before they go back to the pool.
 */
#include "game/foundation/pools/ParticlesPool.h"

namespace game {

ParticleSystem* ParticlesPool::Spawn() {
  ParticleSystem* system = Pool<ParticleSystem>::Spawn();
  if (!system) return nullptr;
  // A step of 0 advances nothing; the call is for its rewind, as Play alone resumes from the old
  // time.
  system->Simulate(0, true, true);
  system->Play(true);
  return system;
}

void ParticlesPool::Despawn(engine::Ref<ParticleSystem> o) {
  if (o.IsUsable()) o->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
  Pool<ParticleSystem>::Despawn(o);
}

}  // namespace game
