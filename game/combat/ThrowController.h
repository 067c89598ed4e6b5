#pragma once
// Moves its object along a height curve to a target point: the flight of a thrown container,
// and the combat hub's thrower for skills that move a unit the same way.
//
// Throw(heightCurve, duration, height, target, calculateStartLerp, finalAction):
// 1. A running flight stops. The stored height is target.y + height.
// 2. The start s is 0, or with calculateStartLerp the first s from -0.49 in steps of 0.01
//    whose curve height target.y + lerp(0, height, curve(s)) is not below the object's height
//    now (none: s ends just above 1 and the flight ends at once). Logs "Height = {0} lerp = {1}".
// 3. xStart = x - s² (target.x - x) with calculateStartLerp, else x; zStart = z. The object
//    leaves its parent (keeping its world pose) and the flight routine starts: it logs
//    "start lerp is {0}", then per frame t += dt, s = t / duration (t starts at s x duration;
//    a duration of 0 or less ends at once) and sets the curve point (x, y, z) = (lerp(xStart,
//    target.x, s), target.y + lerp(0, height, curve(s)), lerp(zStart, target.z, s)), clamped
//    lerps. At s >= 1 it ends: finalAction runs and "End throw controller" is logged.
// 4. Every frame of a flight the object moves toward the curve point by at most speed x dt; it
//    stops following when the flight ends, wherever it is. Disabling stops the flight.

#include <functional>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"

namespace game {

class ThrowController : public engine::Component {
 public:
  ThrowController() {
    wantsFixedUpdate = false;
    wantsLateUpdate = false;
  }

  float speed = 15;

  void Throw(const engine::AnimationCurve& curve, float flightDuration, float flightHeight,
             const engine::Vector3& targetPoint, bool calculateStartLerp, std::function<void()> onEnd);
  bool IsFlying() const { return IsRoutineRunning(routine); }
  void Stop();
  const engine::Vector3& Target() const { return target; }

  void Update() override;

 private:
  static engine::Routine Flight(ThrowController* self, float s);

  engine::AnimationCurve heightCurve;
  float duration = 0;
  float xStart = 0, xPos = 0, yPos = 0, zStart = 0, zPos = 0;
  float height = 0;
  engine::Vector3 target;
  engine::RoutineHandle routine;
  std::function<void()> finalAction;
};

}  // namespace game
