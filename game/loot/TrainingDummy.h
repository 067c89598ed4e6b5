#pragma once
// A dummy to practise on: it takes every hit, reacts and never breaks.
//
// - Start: finds its animator (engine::Animator on the same object).
// - TakeHit: with an animator, fires its trigger "Hit", plays HitSound at the dummy (when not empty) and plays
//   every particle system in Particles; without one, nothing shows. Hit (static) counts it
//   for the run's summary either way.
// - Every physics step: a non-zero addForce becomes the body's velocity once and is reset to
//   zero, so the dummy is pushed a single time and then rests.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "game/combat/IDamagable.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class ParticleSystem;

class TrainingDummy : public engine::Component, public IDamagable {
 public:
  static inline engine::Event<const engine::GameObject&> Hit;

  TrainingDummy() {
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  std::string HitSound;
  std::vector<engine::Ref<ParticleSystem>> Particles;
  engine::Vector3 addForce;

  engine::Animator* AnimatorComponent() const { return _animator.Get(); }

  void Start() override;
  void FixedUpdate() override;
  void TakeHit(const DamageObjectPtr& receivedDamage) override;

 private:
  engine::Ref<engine::Animator> _animator;
};

}  // namespace game
