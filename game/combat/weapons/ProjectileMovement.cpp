/*
 * Moves a projectile in two halves that feed each other: the physics step picks the point to fly
 * to, and the frame step walks toward it and sets the velocity from the new heading. That velocity
 * gives the next physics step its reach. On a first start, or after a stop, the velocity is zero
 * and NextPosition is the projectile's own position, so it stays put until a frame and then a
 * physics step have run.
 */
#include "game/combat/weapons/ProjectileMovement.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/combat/weapons/Projectile.h"
#include "game/units/AbstractUnit.h"

namespace game {

Projectile* AbstractProjectileMovement::ProjectileOf() const { return _projectile.Get(); }

void AbstractProjectileMovement::SetProjectile(Projectile* projectile) { _projectile = projectile; }

void AbstractProjectileMovement::OnMoveStart() {
  if (Projectile* p = ProjectileOf()) NextPosition = p->transform().position();
  _isMove = true;
}

void AbstractProjectileMovement::FrameTick() {
  if (_isMove && ProjectileOf()) OnUpdate();
}

void AbstractProjectileMovement::PhysicsTick() {
  if (_isMove && ProjectileOf()) OnFixedUpdate();
}

void ForwardProjectileMovement::SetProjectile(Projectile* projectile) {
  AbstractProjectileMovement::SetProjectile(projectile);
  if (projectile) projectile->SelectedTarget(_movementConfig.target.Get());
}

void ForwardProjectileMovement::OnMoveStop() {
  AbstractProjectileMovement::OnMoveStop();
  _currentVelocity = {};
}

void ForwardProjectileMovement::OnUpdate() {
  engine::Transform& t = ProjectileOf()->transform();
  const float dt = engine::Time::deltaTime();
  const engine::Vector3 position = t.position();
  const engine::Vector3 toNext = NextPosition - position;
  const float step = _movementConfig.speed * dt;
  const float left = toNext.Magnitude();
  // At speed 10 and dt 0.02 the step is 0.2, so a gap of 0.15 lands exactly on NextPosition
  // instead of overshooting.
  t.setPosition(left <= step ? NextPosition : position + toNext * (step / left));
  if (_target && _target->HasTarget()) {
    const engine::Vector3 look = _target->Position() - t.position();
    // A zero vector gives LookRotation no direction, so the heading is kept when the projectile
    // sits on its target.
    if (look.Normalized() != engine::Vector3())
      t.setRotation(engine::Quaternion::Slerp(t.rotation(), engine::Quaternion::LookRotation(look),
                                              _movementConfig.turnToTargetSpeed * dt));
  }
  _currentVelocity = t.forward() * _movementConfig.speed;
}

void ForwardProjectileMovement::OnFixedUpdate() {
  Projectile* projectile = ProjectileOf();
  const engine::Vector3 position = projectile->transform().position();
  NextPosition = position + _currentVelocity;
  const float reach = _currentVelocity.Magnitude();
  if (reach <= 0) return;
  // Shrinks with each accepted hit, so the order of the results doesn't matter: hits at 6, 3 and 8
  // end at 3.
  float nearest = reach;
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(position, projectile->transform().forward(), reach)) {
    if (!hit.collider || hit.distance > nearest || projectile->CanReceiveDamage(*hit.collider)) continue;
    if (projectile->GetHittableUnit(*hit.collider)) {
      nearest = hit.distance;
      NextPosition = hit.point;
    }
  }
}

}  // namespace game
