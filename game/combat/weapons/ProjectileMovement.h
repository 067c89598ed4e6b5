#pragma once
// How a projectile moves once started.
// - AbstractProjectileMovement: OnMoveStart sets NextPosition to the projectile's position and
//   starts moving; OnMoveStop stops. FrameTick / PhysicsTick run OnUpdate / OnFixedUpdate only
//   while moving and while the projectile exists.
// - ForwardProjectileMovement(config, target): SetProjectile makes config.target the only
//   unit the projectile may hit (none: any the hit rule allows). Every frame it moves toward
//   NextPosition by at most speed x dt, turns toward the target while HasTarget (slerp by
//   turnToTargetSpeed x dt), and its velocity becomes forward x speed. Every physics step
//   NextPosition = position + velocity (a second ahead), cut short at the first unit the
//   projectile may hit along its forward ray, so it meets that unit instead of passing
//   through it between steps. OnMoveStop zeroes the velocity.

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "game/combat/weapons/ProjectileTargets.h"
#include "game/units/AbstractUnit.h"

namespace game {

class Projectile;

class IProjectileMovement {
 public:
  virtual ~IProjectileMovement() = default;
  virtual void OnMoveStart() = 0;
  virtual void OnMoveStop() = 0;
  virtual void FrameTick() = 0;
  virtual void PhysicsTick() = 0;
  virtual void SetProjectile(Projectile* projectile) = 0;
};

using ProjectileMovementPtr = std::shared_ptr<IProjectileMovement>;

struct ProjectileMovementConfig {
  float speed = 10;
  float turnToTargetSpeed = 0;
  engine::Ref<AbstractUnit> target;
};

class AbstractProjectileMovement : public IProjectileMovement {
 public:
  void SetProjectile(Projectile* projectile) override;
  void OnMoveStart() override;
  void OnMoveStop() override { _isMove = false; }
  void FrameTick() override;
  void PhysicsTick() override;
  bool IsMoving() const { return _isMove; }

  engine::Vector3 NextPosition;

 protected:
  virtual void OnUpdate() = 0;
  virtual void OnFixedUpdate() = 0;
  Projectile* ProjectileOf() const;

  engine::Ref<Projectile> _projectile;
  bool _isMove = false;
};

class ForwardProjectileMovement : public AbstractProjectileMovement {
 public:
  ForwardProjectileMovement(ProjectileMovementConfig config, std::shared_ptr<IProjectileTarget> target)
      : _movementConfig(std::move(config)), _target(std::move(target)) {}

  void SetProjectile(Projectile* projectile) override;
  void OnMoveStop() override;
  engine::Vector3 Velocity() const { return _currentVelocity; }
  const std::shared_ptr<IProjectileTarget>& Target() const { return _target; }

 protected:
  void OnUpdate() override;
  void OnFixedUpdate() override;

 private:
  ProjectileMovementConfig _movementConfig;
  std::shared_ptr<IProjectileTarget> _target;
  engine::Vector3 _currentVelocity;
};

}  // namespace game
