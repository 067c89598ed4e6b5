/*
 * Moves an object along the corners of a path planned by a NavStrip, measuring distance in x and z
 * only. SetDestination stores the path, and Update then picks a speed, walks the corners and
 * writes position and facing. _corner, the index of the corner being approached, links planning,
 * walking and remainingDistance.
 */
#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

float PlanarDistance(const Vector3& a, const Vector3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

}  // namespace

NavMeshAgent::NavMeshAgent() {
  wantsFixedUpdate = false;
  wantsLateUpdate = false;
}

// Reuses the cached strip until it is gone or pending destroy, then searches the scene again.
// While none is found every call repeats the search, but the warning is logged once per agent.
NavStrip* NavMeshAgent::strip() const {
  if (NavStrip* s = _strip.Get(); s && !s->IsPendingDestroy()) return s;
  _strip = gameObject().engine().FindObjectOfType<NavStrip>();
  if (!_strip && !_warnedNoStrip) {
    _warnedNoStrip = true;
    Debug::LogWarning("NavMeshAgent on " + GetName() + ": no navigation strip in the scene");
  }
  return _strip.Get();
}

// The agent's own position counts only when updatePosition is off and one has been set; otherwise
// the transform decides.
Vector3 NavMeshAgent::nextPosition() const {
  if (updatePosition || !_hasOwnPosition) return transform().position();
  return _ownPosition;
}

void NavMeshAgent::SetPosition(const Vector3& p) {
  _ownPosition = p;
  _hasOwnPosition = true;
  if (updatePosition) transform().setPosition(p);
}

// Takes x and z from the strip but keeps the caller's height. The transform moves even with
// updatePosition off, and the old path is dropped.
bool NavMeshAgent::Warp(const Vector3& position) {
  NavStrip* s = strip();
  if (!s) return false;
  Vector3 p = s->ClosestWalkablePoint(position);
  p.y = position.y;
  _ownPosition = p;
  _hasOwnPosition = true;
  transform().setPosition(p);
  ResetPath();
  return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  NavStrip* s = strip();
  if (!s || !s->Contains(target)) return false;
  // Planned into a local so that a failed request leaves the current path in place. Current speed
  // is kept too, so a new target does not restart acceleration.
  NavMeshPath planned;
  if (!s->CalculatePath(nextPosition(), target, planned)) return false;
  _path = std::move(planned);
  _corner = 1;
  return true;
}

void NavMeshAgent::ResetPath() {
  _path.ClearCorners();
  _corner = 1;
  _velocity = Vector3::zero();
  _currentSpeed = 0.0f;
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
  NavStrip* s = strip();
  if (!s) {
    path.ClearCorners();
    return false;
  }
  return s->CalculatePath(nextPosition(), target, path);
}

Vector3 NavMeshAgent::destination() const { return hasPath() ? _path.corners.back() : nextPosition(); }

float NavMeshAgent::remainingDistance() const {
  if (!hasPath()) return 0.0f;
  const auto& c = _path.corners;
  // Adds the leg to the next corner to the legs after it: 3 to that corner and 4 beyond gives 7.
  const std::size_t next = std::min<std::size_t>(static_cast<std::size_t>(std::max(_corner, 0)), c.size() - 1);
  float total = PlanarDistance(nextPosition(), c[next]);
  for (std::size_t i = next + 1; i < c.size(); ++i) total += PlanarDistance(c[i - 1], c[i]);
  return total;
}

void NavMeshAgent::Update() {
  const float dt = Time::deltaTime();
  // Velocity is divided by dt further down, so a zero step must leave here.
  if (dt <= 0.0f) return;
  const float remaining = remainingDistance();
  const float toStop = remaining - std::max(0.0f, stoppingDistance);
  if (!hasPath() || isStopped || toStop <= 0.0f || speed <= 0.0f) {
    _velocity = Vector3::zero();
    _currentSpeed = 0.0f;
    return;
  }

  float wanted = speed;
  // Highest speed that can still brake to rest within toStop, from v * v = 2 * a * s: acceleration
  // 8 and toStop 1 give 4.
  if (autoBraking && acceleration > 0.0f) wanted = std::min(wanted, std::sqrt(2.0f * acceleration * toStop));
  // Acceleration limits speeding up only; a lower wanted speed applies at once.
  if (acceleration > 0.0f && _currentSpeed < wanted) {
    _currentSpeed = std::min(wanted, _currentSpeed + acceleration * dt);
  } else {
    _currentSpeed = wanted;
  }
  float step = std::min(_currentSpeed * dt, toStop);

  // Walk the path by `step`, corner by corner.
  const Vector3 start = nextPosition();
  Vector3 p = start;
  const auto& c = _path.corners;
  while (step > 0.0f && _corner < static_cast<int>(c.size())) {
    const Vector3& target = c[static_cast<std::size_t>(_corner)];
    const float d = PlanarDistance(p, target);
    // Also catches d = 0, so the divisions below always have d above zero.
    if (d <= step) {
      p.x = target.x;
      p.z = target.z;
      step -= d;
      // _corner stays on the last corner at the end, keeping it a valid index.
      if (_corner + 1 < static_cast<int>(c.size())) {
        ++_corner;
      } else {
        break;
      }
    } else {
      p.x += (target.x - p.x) / d * step;
      p.z += (target.z - p.z) / d * step;
      step = 0.0f;
    }
  }
  _velocity = Vector3((p.x - start.x) / dt, 0.0f, (p.z - start.z) / dt);
  SetPosition(p);

  // A zero velocity has no direction, and LookRotation would return the identity and swing the
  // agent toward +z.
  if (updateRotation && angularSpeed > 0.0f && _velocity.SqrMagnitude() > 0.0f) {
    const Quaternion facing = Quaternion::LookRotation(Vector3(_velocity.x, 0.0f, _velocity.z));
    transform().setRotation(Quaternion::RotateTowards(transform().rotation(), facing, angularSpeed * dt));
  }
}

}  // namespace engine
