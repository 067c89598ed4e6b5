/*
 * Flies an object to a target in two cooperating parts. The Flight routine moves an ideal point
 * along the curve, and Update makes the object chase that point at a limited speed. They share the
 * point's coordinates and the routine handle, which also tells whether a flight is on.
 */
#include "game/combat/ThrowController.h"

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

namespace game {

void ThrowController::Throw(const engine::AnimationCurve& curve, float flightDuration, float flightHeight,
                            const engine::Vector3& targetPoint, bool calculateStartLerp, std::function<void()> onEnd) {
  // The old routine reads the fields set below, so it must stop first. Its final action does not
  // run.
  Stop();
  target = targetPoint;
  finalAction = std::move(onEnd);
  heightCurve = curve;
  duration = flightDuration;
  height = target.y + flightHeight;
  const engine::Vector3 now = transform().position();
  float s = 0;
  if (calculateStartLerp) {
    s = -0.5f;
    while (s <= 1) {
      s += 0.01f;
      // With a target at height 0, a flight height of 2 and the object at 1, the search ends at
      // the first s whose curve value reaches 0.5.
      if (now.y <= target.y + engine::Mathf::Lerp(0, flightHeight, heightCurve.Evaluate(s))) break;
    }
  }
  engine::Debug::Log(fmt::format("Height = {} lerp = {}", heightCurve.Evaluate(s), s));
  // Until the routine stores its first point, Update steers toward the object's present place and
  // not toward a point left from an earlier flight.
  xPos = now.x;
  yPos = now.y;
  zPos = now.z;
  zStart = now.z;
  xStart = calculateStartLerp ? now.x - s * s * (target.x - now.x) : now.x;
  transform().SetParent(nullptr, true);
  routine = StartCoroutine(Flight(this, s));
}

void ThrowController::Stop() {
  if (IsRoutineRunning(routine)) StopCoroutine(routine);
  routine = {};
}

engine::Routine ThrowController::Flight(ThrowController* self, float s) {
  engine::Debug::Log(fmt::format("start lerp is {}", s));
  // Time starts in step with s: a start of 0.25 in a flight of 2 seconds gives 0.5.
  float t = s * self->duration;
  while (s < 1) {
    if (self->duration <= 0) {
      s = 1;
      break;
    }
    t += engine::Time::deltaTime();
    s = t / self->duration;
    co_await engine::NextFrame{};
    self->yPos = self->target.y + engine::Mathf::Lerp(0, self->height, self->heightCurve.Evaluate(s));
    self->xPos = engine::Mathf::Lerp(self->xStart, self->target.x, s);
    self->zPos = engine::Mathf::Lerp(self->zStart, self->target.z, s);
  }
  // The handle is cleared and the action copied before the call, so the action may itself start a
  // new throw without losing that flight's handle or destroying the function being run.
  self->routine = {};
  if (auto action = self->finalAction) action();
  engine::Debug::Log("End throw controller");
}

void ThrowController::Update() {
  if (!IsRoutineRunning(routine)) return;
  const engine::Vector3 point(xPos, yPos, zPos);
  transform().setPosition(
      engine::Vector3::MoveTowards(transform().position(), point, speed * engine::Time::deltaTime()));
}

}  // namespace game
