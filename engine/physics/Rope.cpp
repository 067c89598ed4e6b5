/*
 * Simulates a hanging chain by moving particles first and deriving their velocity from where the
 * constraints leave them. Simulate lays the chain out when its particle count is out of date, then
 * in each substep predicts positions, places the pinned ends and runs the bend and distance
 * solvers on the shared positions. Attach and Rebuild set the start points from which Simulate
 * moves the pinned ends.
 */
#include "engine/physics/Rope.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Rope::Rope() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
}

Rope::~Rope() {
  if (_world) _world->Unregister(*this);
}

void Rope::OnEnable() { PhysicsWorld::Of(gameObject().engine()).Register(*this); }

void Rope::OnDisable() {
  if (_world) _world->Unregister(*this);
}

void Rope::Attach(RopeEnd end, Transform* target) {
  const int i = static_cast<int>(end);
  _pin[i] = Ref<GameObject>(target ? &target->gameObject() : nullptr);
  _pinned[i] = target != nullptr;
  // Interpolation starts at the target's present place, so the first step does not drag the end
  // across from its old position.
  if (target) _pinFrom[i] = target->position();
}

bool Rope::IsPinned(RopeEnd end) const {
  const int i = static_cast<int>(end);
  return _pinned[i] && _pin[i].Get() != nullptr;
}

// Once the object is gone this gives the last recorded place, since _pinned stays true until the
// next Simulate.
Vector3 Rope::PinTarget(int end) const {
  if (GameObject* o = _pin[end].Get()) return o->transform().position();
  return _pinFrom[end];
}

Vector3 Rope::EndPosition(RopeEnd end) const {
  const int i = static_cast<int>(end);
  if (_p.empty()) return _pinned[i] ? PinTarget(i) : Vector3::zero();
  return i == 0 ? _p.front() : _p.back();
}

void Rope::SetLength(float length) { _length = std::max(0.0f, length); }

int Rope::SegmentCount() const {
  // Resolution 0.5 gives 4 + 14 = 18 segments, hence 19 particles. The minimum of 4 keeps the
  // divisions by n - 1 valid.
  return 4 + static_cast<int>(std::lround(Mathf::Clamp01(settings.resolution) * 28.0f));
}

void Rope::Rebuild() {
  const int n = SegmentCount() + 1;
  // Both ends must be read before the particles are overwritten. A free end stays where its
  // particle was; without a chain yet, a free B starts on A.
  const Vector3 a = _pinned[0] ? PinTarget(0) : (_p.empty() ? Vector3::zero() : _p.front());
  const Vector3 b = _pinned[1] ? PinTarget(1) : (_p.empty() ? a : _p.back());
  _p.assign(n, Vector3::zero());
  for (int k = 0; k < n; ++k) _p[k] = Vector3::LerpUnclamped(a, b, static_cast<float>(k) / (n - 1));
  _prev = _p;
  _v.assign(n, Vector3::zero());
  for (int i = 0; i < 2; ++i) _pinFrom[i] = i == 0 ? a : b;
}

float Rope::ChainLength() const {
  float sum = 0;
  for (std::size_t k = 1; k < _p.size(); ++k) sum += Vector3::Distance(_p[k - 1], _p[k]);
  return sum;
}

void Rope::SolveDistance(float alpha) {
  const int n = static_cast<int>(_p.size());
  const float rest = _length * settings.stretchingScale / (n - 1);
  // Weights are inverse masses, and a pinned end gets 0 so that corrections never move it.
  const float w = 1.0f / std::max(settings.particleMass, 1e-4f);
  const float wA = IsPinned(RopeEnd::A) ? 0.0f : w;
  const float wB = IsPinned(RopeEnd::B) ? 0.0f : w;
  auto solve = [&](int k) {
    const float w0 = k - 1 == 0 ? wA : w;
    const float w1 = k == n - 1 ? wB : w;
    const float sum = w0 + w1 + alpha;
    if (sum <= 0) return;
    const Vector3 d = _p[k] - _p[k - 1];
    const float len = d.Magnitude();
    if (len < 1e-7f) return;
    // The error is shared by weight: at length 1.2, rest 1, equal weights and alpha 0, both
    // particles move 0.1; with one pinned, the other moves the full 0.2.
    const Vector3 corr = d * ((len - rest) / (len * sum));
    _p[k - 1] += corr * w0;
    _p[k] -= corr * w1;
  };
  // Sweeps in both directions, more of them for a longer chain, so a pull at either end
  // reaches the other within the step.
  const int sweeps = std::max(4, (n - 1) / 4);
  for (int it = 0; it < sweeps; ++it) {
    if (it % 2 == 0)
      for (int k = 1; k < n; ++k) solve(k);
    else
      for (int k = n - 1; k >= 1; --k) solve(k);
  }
  // Tethers: no particle ends farther from a pinned end than the rope between them is long,
  // which keeps a jerked rope from stretching while the sweeps catch up.
  if (alpha > 0) return;
  for (int end = 0; end < 2; ++end) {
    if (!IsPinned(static_cast<RopeEnd>(end))) continue;
    const Vector3 pin = end == 0 ? _p.front() : _p.back();
    for (int k = 1; k < n - 1; ++k) {
      const float reach = rest * static_cast<float>(end == 0 ? k : n - 1 - k);
      const Vector3 d = _p[k] - pin;
      const float len = d.Magnitude();
      if (len > reach && len > 1e-7f) _p[k] = pin + d * (reach / len);
    }
  }
}

void Rope::SolveBend(float alpha) {
  if (settings.maxBending <= 0) return;
  const int n = static_cast<int>(_p.size());
  // Two segments laid straight span the full distance, scaled here by maxBending: length 4 over 8
  // segments at 0.5 gives 0.5 out of 1.
  const float minDistance = 2.0f * _length * settings.stretchingScale / (n - 1) * Mathf::Clamp01(settings.maxBending);
  const float w = 1.0f / std::max(settings.particleMass, 1e-4f);
  const float wA = IsPinned(RopeEnd::A) ? 0.0f : w;
  const float wB = IsPinned(RopeEnd::B) ? 0.0f : w;
  for (int k = 2; k < n; ++k) {
    const float w0 = k - 2 == 0 ? wA : w;
    const float w1 = k == n - 1 ? wB : w;
    const float sum = w0 + w1 + alpha;
    if (sum <= 0) continue;
    const Vector3 d = _p[k] - _p[k - 2];
    const float len = d.Magnitude();
    if (len >= minDistance || len < 1e-7f) continue;
    const Vector3 corr = d * ((len - minDistance) / (len * sum));
    _p[k - 2] += corr * w0;
    _p[k] -= corr * w1;
  }
}

void Rope::Simulate(float dt, const Vector3& gravity) {
  if (dt <= 0) return;
  // A changed resolution lands here too; the new layout drops the old shape and velocities.
  if (static_cast<int>(_p.size()) != SegmentCount() + 1) Rebuild();
  const int n = static_cast<int>(_p.size());
  const float h = dt / kSubsteps;
  const Vector3 g = gravity * settings.gravityScale;
  // Dividing keeps the factor between 0 and 1 however large the damping, so it can never reverse a
  // velocity.
  const float keep = 1.0f / (1.0f + std::max(0.0f, settings.damping) * h);
  const float stretchAlpha = std::max(0.0f, settings.stretchCompliance) / (h * h);
  const float bendAlpha = std::max(0.0f, settings.bendCompliance) / (h * h);
  Vector3 pinTo[2];
  bool pinned[2];
  for (int i = 0; i < 2; ++i) {
    pinned[i] = IsPinned(static_cast<RopeEnd>(i));
    if (!pinned[i]) _pinned[i] = false;  // its transform is gone: the end hangs free
    pinTo[i] = pinned[i] ? PinTarget(i) : Vector3::zero();
  }
  for (int s = 1; s <= kSubsteps; ++s) {
    const float t = static_cast<float>(s) / kSubsteps;
    for (int k = 0; k < n; ++k) {
      _prev[k] = _p[k];
      _v[k] = (_v[k] + g * h) * keep;
      _p[k] += _v[k] * h;
    }
    // Overwrites the predicted end, so gravity has no effect on a pinned one. At substep 3 of 6 it
    // stands halfway along the step's motion.
    if (pinned[0]) _p.front() = Vector3::LerpUnclamped(_pinFrom[0], pinTo[0], t);
    if (pinned[1]) _p.back() = Vector3::LerpUnclamped(_pinFrom[1], pinTo[1], t);
    // Bending first, so the segments' lengths have the last word.
    SolveBend(bendAlpha);
    if (distanceConstraintsEnabled) SolveDistance(stretchAlpha);
    // Taking velocity from the corrected positions carries the constraints' effect into the next
    // substep. A pinned end also gets its pin's speed, which it keeps when detached.
    for (int k = 0; k < n; ++k) _v[k] = (_p[k] - _prev[k]) / h;
  }
  // The next step's interpolation must begin where this one ended.
  for (int i = 0; i < 2; ++i)
    if (pinned[i]) _pinFrom[i] = pinTo[i];
}

}  // namespace engine
