/*
 * Plays the dummy's reaction to hits and applies pushes requested through addForce. The two paths
 * are independent: TakeHit never sets addForce, and FixedUpdate only consumes it.
 */
#include "game/loot/TrainingDummy.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/pools/ParticleSystem.h"
#include "game/foundation/sound/GlobalAudioPlayer.h"

namespace game {

void TrainingDummy::Start() { _animator = GetComponent<engine::Animator>(); }

void TrainingDummy::FixedUpdate() {
  if (addForce == engine::Vector3()) return;
  // This replaces the current velocity instead of adding to it. The request is cleared below even
  // when the object has no body.
  if (auto* body = GetComponent<engine::Rigidbody>()) body->velocity = addForce;
  addForce = engine::Vector3();
}

void TrainingDummy::TakeHit(const DamageObjectPtr&) {
  // Raised before the animator check, so a dummy without one still reports its hits.
  Hit.Raise(gameObject());
  engine::Animator* animator = _animator.Get();
  if (!animator) return;
  animator->SetTrigger("Hit");
  if (!HitSound.empty()) GlobalAudioPlayer::PlaySFXAtPosition(HitSound, transform().position());
  for (const engine::Ref<ParticleSystem>& particles : Particles)
    if (ParticleSystem* p = particles.Get()) p->Play();
}

}  // namespace game
