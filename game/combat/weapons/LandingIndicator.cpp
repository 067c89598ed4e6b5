/*
 * Keeps a ground marker on a projectile's target for as long as the projectile is active. Init
 * supplies both references, Update uses them, and OnDisable drops them so that a reused marker
 * starts unbound.
 */
#include "game/combat/weapons/LandingIndicator.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/combat/weapons/Projectile.h"
#include "game/units/MeshRenderer.h"

namespace game {

void LandingIndicator::Init(Projectile* projectile, std::shared_ptr<IProjectileTarget> target) {
  _projectile = projectile;
  _projectileTarget = std::move(target);
  if (_projectileTarget) transform().setPosition(_projectileTarget->Position());
}

void LandingIndicator::Update() {
  if (!_projectileTarget) return;
  Projectile* projectile = _projectile.Get();
  // A pooled projectile is deactivated rather than destroyed, so a null test alone would miss the
  // end of its flight.
  if (!projectile || !projectile->gameObject().activeInHierarchy()) {
    ReturnElement();
    if (!pool() && !gameObject().IsPendingDestroy()) gameObject().engine().Destroy(&gameObject());
    return;
  }
  transform().setPosition(_projectileTarget->Position());
  if (MeshRenderer* s = shadow.Get()) s->setEnabled(_projectileTarget->HasTarget());
}

void LandingIndicator::OnDisable() {
  ProgressivePoolObject::OnDisable();
  _projectile = nullptr;
  _projectileTarget.reset();
}

}  // namespace game
