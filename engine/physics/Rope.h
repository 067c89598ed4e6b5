#pragma once
// A rope: a chain of particles between two ends, simulated inside the physics step.
//
// - The chain: segment count 4 + round(resolution * 28) (so 4..32), laid out straight from
//   end A to end B when the rope is first stepped (or at Rebuild). Its rest length is split
//   evenly between the segments.
// - Ends: each end is pinned to a transform (followed every substep, the motion of the step
//   spread evenly over the substeps) or free (a particle like the others). Attach and Detach
//   switch an end; a pinned end whose transform is destroyed becomes free.
// - Each physics step (after the bodies moved, in rope creation order): kSubsteps substeps of
//   position-based dynamics with compliance (compliance 0 = rigid): gravity on the free
//   particles, then the bend constraints (below), then the distance constraints between
//   neighbours (while enabled; rest segment = length * stretchingScale / segments,
//   compliance stretchCompliance; max(4, segments / 4) sweeps, alternating in direction,
//   then, for a rigid rope, tethers that keep every particle within its length along the
//   rope of each pinned end), so the segments' lengths have the last word. The bend
//   constraints act between every particle and the one after next, which only push apart
//   when closer than 2 * segment * maxBending (compliance bendCompliance): 0 lets a joint
//   fold freely, 1 keeps the rope straight.
// - Particles do not collide with anything: the rope is a look, the game's logic reads its
//   ends and its length, never its particles.
// - Cost: O(segments) per substep; see bench/bench_physics.cpp for the cost per rope per
//   step.
// Deterministic: the same ends and settings give the same particles.

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;
class PhysicsWorld;
class Transform;

struct RopeSettings {
  float resolution = 0;        // 0..1: 4 to 32 segments
  float maxBending = 0;        // 0..1: how stiffly the joints resist folding (0 = not at all)
  float stretchingScale = 1;   // rest length multiplier
  float stretchCompliance = 0; // softness of the segments (0 = rigid)
  float bendCompliance = 0;    // softness of the bend constraints
  float particleMass = 1;      // mass of each particle (values below 1e-4 read as 1e-4)
  float gravityScale = 1;      // share of the world's gravity the free particles feel
  float damping = 0.5f;        // per second, on the particles' velocity
};

enum class RopeEnd { A = 0, B = 1 };

class Rope : public Component {
 public:
  static constexpr int kSubsteps = 6;

  Rope();
  ~Rope() override;

  RopeSettings settings;
  // How opaque the rope is drawn (0..1); a look only.
  float opacity = 1;

  // Pins `end` to `target` (followed every substep); null frees it.
  void Attach(RopeEnd end, Transform* target);
  void Detach(RopeEnd end) { Attach(end, nullptr); }
  bool IsPinned(RopeEnd end) const;
  // The end's particle position.
  Vector3 EndPosition(RopeEnd end) const;

  // The rest length of the whole rope (before stretchingScale). Never below 0.
  float Length() const { return _length; }
  void SetLength(float length);
  // Switches the neighbour constraints; off, the particles only fall and bend.
  bool distanceConstraintsEnabled = true;

  // Lays the chain out straight between the ends' current positions with the current
  // resolution (also done on the first step).
  void Rebuild();
  int SegmentCount() const;
  const std::vector<Vector3>& Particles() const { return _p; }
  // The sum of the segment lengths now.
  float ChainLength() const;

  // One step of dt seconds under gravity (the physics world calls it).
  void Simulate(float dt, const Vector3& gravity);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  Vector3 PinTarget(int end) const;
  void SolveDistance(float alpha);
  void SolveBend(float alpha);

  PhysicsWorld* _world = nullptr;
  Ref<GameObject> _pin[2];  // the pinned transforms' objects
  bool _pinned[2] = {false, false};
  Vector3 _pinFrom[2];  // where the pinned end stood at the start of the step
  float _length = 0;
  std::vector<Vector3> _p, _prev, _v;
};

}  // namespace engine
