#pragma once
// Where a projectile is meant to go: a point, a point that counts only from a game time on,
// or a transform it follows.
// - PositionProjectileTarget(p, enabled): HasTarget = enabled.
// - DelayedPositionProjectileTarget(p, enabled, t): HasTarget while enabled and game time >= t.
// - TransformProjectileTarget(transform): HasTarget while the transform exists (held weakly);
//   Position is its position, or (0, 0, 0) once it is gone.

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

class IProjectileTarget {
 public:
  virtual ~IProjectileTarget() = default;
  virtual bool HasTarget() const = 0;
  virtual engine::Vector3 Position() const = 0;
};

class PositionProjectileTarget : public IProjectileTarget {
 public:
  PositionProjectileTarget(engine::Vector3 position, bool isEnabled) : _position(position), _isEnabled(isEnabled) {}
  bool HasTarget() const override { return _isEnabled; }
  engine::Vector3 Position() const override { return _position; }

 private:
  engine::Vector3 _position;
  bool _isEnabled;
};

class DelayedPositionProjectileTarget : public PositionProjectileTarget {
 public:
  DelayedPositionProjectileTarget(engine::Vector3 position, bool isEnabled, float enableTime)
      : PositionProjectileTarget(position, isEnabled), _enableTime(enableTime) {}
  bool HasTarget() const override {
    return PositionProjectileTarget::HasTarget() && engine::Time::time() >= _enableTime;
  }

 private:
  float _enableTime;
};

class TransformProjectileTarget : public IProjectileTarget {
 public:
  explicit TransformProjectileTarget(engine::Transform* transform)
      : _object(transform ? &transform->gameObject() : nullptr) {}
  bool HasTarget() const override { return _object && !_object->IsPendingDestroy(); }
  engine::Vector3 Position() const override { return HasTarget() ? _object->transform().position() : engine::Vector3(); }

 private:
  engine::Ref<engine::GameObject> _object;
};

}  // namespace game
