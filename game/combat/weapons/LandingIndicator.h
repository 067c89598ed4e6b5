#pragma once
// The ground marker where a projectile will come down (pool key "LandIndicator"): Init binds
// the projectile and its target and moves the marker there; every frame it follows the
// target's Position, shows its shadow exactly while the target HasTarget, and deactivates
// itself once the projectile's object is no longer active (then it is back in its pool, or
// destroyed when it came from none).

#include <memory>

#include "engine/core/Object.h"
#include "game/combat/weapons/ProjectileTargets.h"
#include "game/foundation/pools/ProgressivePoolObject.h"

namespace game {

class MeshRenderer;
class Projectile;

class LandingIndicator : public ProgressivePoolObject {
 public:
  LandingIndicator() {
    autoHide = false;
    wantsFixedUpdate = false;
    wantsLateUpdate = false;
  }

  engine::Ref<MeshRenderer> shadow;

  void Init(Projectile* projectile, std::shared_ptr<IProjectileTarget> target);
  void Update() override;
  void OnDisable() override;

 private:
  engine::Ref<Projectile> _projectile;
  std::shared_ptr<IProjectileTarget> _projectileTarget;
};

}  // namespace game
