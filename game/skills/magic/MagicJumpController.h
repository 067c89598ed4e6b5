#pragma once
// Carries a unit through a magic jump's flight: up, then down onto where its target will be,
// with a landing marker growing on the ground meanwhile. A component on the unit's object
// (made by the skill when missing).
//
// - Jump(target, offset, model, duration): ignored while a flight runs. The marker takes the
//   model's aimScale and aimColor and hides; the flight starts at the unit's position with
//   the model's maxHeight as its top. Each frame of the flight (progress p = time/duration):
//   rising (p < flyUpPart) the flight point goes straight up toward the top; at the top, once,
//   the landing point is computed (TargetPositionWithSpeed of the time left), the marker is
//   put there at scale zero and grows to its size over aimShowDuration, shown; falling, the
//   point moves from the top to the landing point. At p >= 1 the marker hides, the landing
//   height becomes the target's current TargetPosition height, the unit is put exactly on the
//   landing point and "End jump controller" is logged.
// - JumpInPlace(curve, duration, height, point): the flight without a target: the flight
//   point goes from the unit to `point` while its height is point.y + height x curve(p); the
//   unit ends on `point`.
// - Every frame while a flight runs the unit moves toward the flight point by at most
//   speed x frame time; after the frame's updates the marker sits on the landing point.
// - TargetPosition: the target's position + targetOffset, mirrored (x -1) when the target
//   lies at a larger x than the unit. TargetPositionWithSpeed(t): that point, led along x by
//   the target unit's run speed x its facing x rootMotionFix x t while the target moves, and
//   kept inside the level's horizontal range (the unit's radius from its ends).
// - The flight moves the body directly, so it stops short of a stage wall in its way.
// - StopJump, or the controller disabled: the flight ends where it is and the marker hides;
//   a later Jump is accepted. A target destroyed mid-flight leaves its last position.

#include <string>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AbstractUnit;
class MagicJumpSkillModel;

enum class JumpState { JUMPUP = 0, TOPREACHED = 1, FALL = 2 };

class MagicJumpController : public engine::Component {
 public:
  float aimShowDuration = 0.3f;
  engine::Vector3 currentAimScale;
  float rootMotionFix = 1.25f;
  float speed = 25;
  float height = 0;
  float flyUpPart = 0.5f;
  engine::Vector3 targetPosition;
  engine::Vector3 targetPositionCalculated;
  engine::Vector3 startPosition;
  engine::Vector3 targetOffset;
  JumpState state = JumpState::JUMPUP;
  engine::Color aimColor;

  void Jump(engine::Transform* target, const engine::Vector3& offset, const MagicJumpSkillModel& model, float duration);
  void JumpInPlace(const engine::AnimationCurve& curve, float duration, float top, const engine::Vector3& point);
  void StopJump();
  bool IsJumping() const { return routine.IsValid(); }
  engine::Vector3 TargetPosition();
  engine::Vector3 TargetPositionWithSpeed(float remaining);
  // The landing marker (made on first use, a scene object of its own).
  engine::GameObject* AimObject();

  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static engine::Routine Flight(MagicJumpController* self, float duration);
  static engine::Routine InPlace(MagicJumpController* self, engine::AnimationCurve curve, float duration, float top,
                                 engine::Vector3 point);
  static engine::Routine GrowAim(MagicJumpController* self, float duration);
  void Finish();
  engine::Vector3 ShortOfWalls(const engine::Vector3& from, engine::Vector3 to) const;
  AbstractUnit* TargetUnit() const;

  engine::Ref<engine::GameObject> aimObject;
  engine::Ref<engine::GameObject> target;
  engine::Vector3 _lastTargetPosition;
  engine::RoutineHandle routine;
  engine::RoutineHandle _aimRoutine;
};

}  // namespace game
