#pragma once
// Added by a launcher to a projectile's object: every frame, once the target HasTarget and
// the projectile is within distanceToExplode of its Position, the projectile explodes with
// splashRadiusExplode and explodeSound plays. Disabled (its projectile went back to the
// pool) it removes itself, so every launch adds a fresh one.

#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "game/combat/weapons/ProjectileTargets.h"
#include "game/foundation/sound/SoundSelector.h"

namespace game {

class Projectile;

class ExplodeNearTargetComponent : public engine::Component {
 public:
  ExplodeNearTargetComponent() {
    wantsFixedUpdate = false;
    wantsLateUpdate = false;
  }

  float distanceToExplode = 0.3f;
  float splashRadiusExplode = 1;
  std::shared_ptr<IProjectileTarget> target;
  engine::Ref<Projectile> projectile;
  SoundSelector explodeSound;

  void Update() override;
  void OnDisable() override;
};

}  // namespace game
