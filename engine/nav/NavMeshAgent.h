#pragma once
// An agent that walks the navigation strip (NavStrip.h): it is given a destination, plans a
// path and steers itself along it in its Update (the component Update pass, in creation
// order, on scaled time: a paused game holds it).
//
// Rules:
// - SetDestination(point) is false, changing nothing, when there is no strip or the point
//   lies outside the strip's band; otherwise the path is planned at once (pathPending is
//   always false): Complete, or Partial when an obstacle is in the way, ending at the
//   reachable point nearest to it. Paths to points outside the band are still available
//   from CalculatePath, clamped into the band and Partial.
// - Each frame on a path: the wanted speed is `speed`, and with autoBraking no more than
//   lets it stop at `stoppingDistance` from the path's end decelerating at `acceleration`;
//   the speed moves toward it by acceleration x dt (at once when acceleration <= 0) and the
//   step never passes the stopping point, so the agent stops exactly there. Arrived
//   (remainingDistance <= stoppingDistance), isStopped, or no path: it does not move and its
//   velocity reads zero. The path stays until ResetPath or the next destination.
// - velocity: the last frame's movement / the frame's time, on the plane (y 0).
// - updatePosition false: the transform is left alone and nextPosition() carries the
//   agent's own position; updateRotation turns the transform toward its motion on the plane
//   at angularSpeed degrees per second (0 does not turn).
// - Warp(position): puts the agent at the nearest walkable point of `position` (itself when
//   walkable; y kept), clears its path and velocity. False, with nothing moved, without a strip.
// - Heights are ignored: the agent keeps its y; distances are measured on the x-z plane.

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavStrip.h"
#include "engine/scene/Component.h"

namespace engine {

class NavMeshAgent : public Component {
 public:
  NavMeshAgent();

  float speed = 3.5f;           // metres per second
  float acceleration = 8.0f;    // metres per second squared
  float angularSpeed = 120.0f;  // degrees per second
  float stoppingDistance = 0.0f;
  bool autoBraking = true;
  bool isStopped = false;
  bool updatePosition = true;
  bool updateRotation = true;

  bool Warp(const Vector3& position);
  bool SetDestination(const Vector3& target);
  void ResetPath();
  // Plans a path from the agent to `target` without following it.
  bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

  // The end of the current path (the reachable point), else the agent's position.
  Vector3 destination() const;
  bool hasPath() const { return _path.status != NavMeshPathStatus::Invalid && !_path.corners.empty(); }
  bool pathPending() const { return false; }
  NavMeshPathStatus pathStatus() const { return _path.status; }
  const NavMeshPath& path() const { return _path; }
  // Corners of the current path, start first.
  const std::vector<Vector3>& corners() const { return _path.corners; }
  // Along the path from the agent to its end, on the plane; 0 without a path.
  float remainingDistance() const;
  Vector3 velocity() const { return _velocity; }
  // The agent's position (the transform's while updatePosition is set).
  Vector3 nextPosition() const;

  // The strip it walks: the one given, else the first active one in the scene.
  NavStrip* strip() const;
  void SetStrip(NavStrip* strip) { _strip = strip; }

  void Update() override;

 private:
  void SetPosition(const Vector3& p);

  mutable Ref<NavStrip> _strip;
  mutable bool _warnedNoStrip = false;
  NavMeshPath _path;
  int _corner = 1;  // next corner to reach
  Vector3 _velocity;
  float _currentSpeed = 0.0f;
  bool _hasOwnPosition = false;
  Vector3 _ownPosition;
};

}  // namespace engine
