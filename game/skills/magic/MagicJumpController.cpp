/*
 * Flies a unit by moving its body directly. The coroutines Flight and InPlace only compute a
 * moving flight point, targetPosition, and Update makes the body chase it at limited speed, so the
 * body may lag behind until Finish puts it on the landing point. The handle `routine` is the state
 * they all share: while it is valid new jumps are refused and Update and LateUpdate work, and
 * clearing it ends the flight.
 */
#include "game/skills/magic/MagicJumpController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/skills/magic/MagicJumpSkillModel.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {

// The clamp lets callers pass a progress outside 0..1: Lerp(0, 4, 1.5) gives 4, not 6.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

// Makes the marker again whenever the reference no longer resolves. Code that merely hides or
// moves the marker reads aimObject directly, so that it does not create one for nothing.
engine::GameObject* MagicJumpController::AimObject() {
  if (!aimObject.Get()) {
    aimObject = gameObject().engine().CreateGameObject("MagicJumpAim", false);
  }
  return aimObject.Get();
}

AbstractUnit* MagicJumpController::TargetUnit() const {
  engine::GameObject* object = target.Get();
  return object ? object->GetComponent<AbstractUnit>() : nullptr;
}

// Refreshes the remembered position while the target exists, so a call after its destruction still
// has a place to aim at. With an offset of 1 on x, a target at x 10 gives 9 for a unit at 4 and 11
// for a unit at 14. The sign applies to the whole offset vector, not to x alone.
engine::Vector3 MagicJumpController::TargetPosition() {
  if (engine::GameObject* object = target.Get()) _lastTargetPosition = object->transform().position();
  const float mirror = _lastTargetPosition.x > transform().position().x ? -1.0f : 1.0f;
  return _lastTargetPosition + targetOffset * mirror;
}

engine::Vector3 MagicJumpController::TargetPositionWithSpeed(float remaining) {
  engine::Vector3 point = TargetPosition();
  AbstractUnit* unit = TargetUnit();
  AbstractMovement* movement = unit ? unit->Movement() : nullptr;
  // The direction's numeric value serves as the factor along x. With runSpeed 4, a direction value
  // of 1, rootMotionFix 1.25 and 0.5 seconds left, the point moves by 2.5.
  if (movement && movement->movementSpeed != 0) {
    const float facing = static_cast<float>(static_cast<int>(movement->Direction()));
    point.x += movement->move.runSpeed * facing * rootMotionFix * remaining;
  }
  // The landing puts the unit exactly there, through any wall: it never leads past the level.
  AbstractUnit* self = gameObject().GetComponent<AbstractUnit>();
  if (IGameBordersService* borders = self ? self->GameBordersService() : nullptr) {
    const engine::Vector2 axis = borders->HorizontalAxis();
    const float margin = self->CapsuleScaledRadius();
    // The two ends may come in either order, hence min and max. Ends of 20 and -5 with a radius of
    // 0.5 allow -4.5 to 19.5. Equal ends count as no range, and low <= high is required because
    // std::clamp is undefined for crossed bounds.
    const float low = std::min(axis.x, axis.y) + margin;
    const float high = std::max(axis.x, axis.y) - margin;
    if (axis.x != axis.y && low <= high) point.x = std::clamp(point.x, low, high);
  }
  return point;
}

void MagicJumpController::Jump(engine::Transform* targetTransform, const engine::Vector3& offset,
                               const MagicJumpSkillModel& model, float duration) {
  if (routine.IsValid()) return;
  engine::GameObject* aim = AimObject();
  aim->transform().setLocalScale(model.aimScale);
  aimColor = model.aimColor;
  aim->SetActive(false);
  state = JumpState::JUMPUP;
  // Flight reads its inputs from the members, so they must be set before the coroutine starts.
  // Starting the flight point at the unit keeps Update from chasing the last point of an earlier
  // flight.
  startPosition = targetPosition = transform().position();
  target = targetTransform ? &targetTransform->gameObject() : nullptr;
  // Remembered at once, so that a target destroyed during the rise still leaves a position to land
  // at.
  if (targetTransform) _lastTargetPosition = targetTransform->position();
  targetOffset = offset;
  height = model.maxHeight;
  targetPositionCalculated = startPosition;
  routine = StartCoroutine(Flight(this, duration));
}

void MagicJumpController::JumpInPlace(const engine::AnimationCurve& curve, float duration, float top,
                                      const engine::Vector3& point) {
  if (routine.IsValid()) return;
  startPosition = targetPosition = transform().position();
  // Finish lands the unit on this member, so the in-place jump has to fill it too.
  targetPositionCalculated = point;
  target = nullptr;
  routine = StartCoroutine(InPlace(this, curve, duration, top, point));
}

// The three state tests are separate ifs in this order, so the frame that reaches the top also
// fixes the landing point and begins the fall. With height 6, a start at y 0 and flyUpPart 0.5, p
// = 0.25 gives y 3, p = 0.5 gives the top, and p = 0.75 is halfway down to the landing point.
engine::Routine MagicJumpController::Flight(MagicJumpController* self, float duration) {
  float t = 0;
  float p = 0;
  while (p < 1) {
    if (self->state == JumpState::JUMPUP) {
      self->targetPosition = {self->startPosition.x, Lerp(self->startPosition.y, self->height, p / self->flyUpPart),
                              self->startPosition.z};
      if (p >= self->flyUpPart) self->state = JumpState::TOPREACHED;
    }
    if (self->state == JumpState::TOPREACHED) {
      // From here startPosition serves as the origin of the fall, so its height becomes the top.
      self->startPosition.y = self->height;
      self->targetPositionCalculated = self->TargetPositionWithSpeed(duration * (1 - p));
      self->state = JumpState::FALL;
      engine::GameObject* aim = self->AimObject();
      // The full size must be saved before the scale is zeroed, since GrowAim scales up to it.
      self->currentAimScale = aim->transform().localScale();
      aim->transform().setPosition(self->targetPositionCalculated);
      aim->transform().setLocalScale(engine::Vector3::zero());
      aim->SetActive(true);
      self->_aimRoutine = self->StartCoroutine(GrowAim(self, self->aimShowDuration));
    }
    if (self->state == JumpState::FALL)
      self->targetPosition = Lerp(self->startPosition, self->targetPositionCalculated,
                                  (p - self->flyUpPart) / (1 - self->flyUpPart));
    t += engine::Time::deltaTime();
    p = duration > 0 ? t / duration : 1;
    co_await engine::NextFrame{};
  }
  // Only the height is refreshed; x and z stay where the marker showed them.
  self->targetPositionCalculated.y = self->TargetPosition().y;
  self->routine = {};
  self->Finish();
  engine::Debug::Log("End jump controller");
}

// The curve and the point are taken by value because a coroutine outlives the call that started
// it, and references to the caller's objects could dangle after the first wait. Curve values are
// clamped to 0..1 by Lerp, so the unit never rises more than `top` above the point.
engine::Routine MagicJumpController::InPlace(MagicJumpController* self, engine::AnimationCurve curve, float duration,
                                             float top, engine::Vector3 point) {
  const engine::Vector3 start = self->startPosition;
  float t = 0;
  float s = 0;
  while (s < 1) {
    t += engine::Time::deltaTime();
    s = duration > 0 ? std::min(t / duration, 1.0f) : 1;
    self->targetPosition = {Lerp(start.x, point.x, s), point.y + Lerp(0, top, curve.Evaluate(s)),
                            Lerp(start.z, point.z, s)};
    co_await engine::NextFrame{};
  }
  self->routine = {};
  self->Finish();
}

engine::Routine MagicJumpController::GrowAim(MagicJumpController* self, float duration) {
  float t = 0;
  while (t < duration) {
    t += engine::Time::deltaTime();
    if (engine::GameObject* aim = self->aimObject.Get())
      aim->transform().setLocalScale(self->currentAimScale * std::min(1.0f, duration > 0 ? t / duration : 1.0f));
    co_await engine::NextFrame{};
  }
  // Sets the exact final size, also when the duration is zero and the loop never ran.
  if (engine::GameObject* aim = self->aimObject.Get()) aim->transform().setLocalScale(self->currentAimScale);
}

// `to` held short of a stage wall between the unit's x and it, so the flight, which moves the
// body directly, never carries the unit through a wall.
engine::Vector3 MagicJumpController::ShortOfWalls(const engine::Vector3& from, engine::Vector3 to) const {
  return UnitUtility::ShortOfStageWalls(gameObject().GetComponent<AbstractUnit>(), from, to);
}

// The flight has come down: the marker hides and the unit stands on the landing point.
void MagicJumpController::Finish() {
  if (engine::GameObject* aim = aimObject.Get()) aim->SetActive(false);
  AbstractUnit* unit = gameObject().GetComponent<AbstractUnit>();
  engine::Rigidbody* rb = unit ? unit->Rb() : nullptr;
  const engine::Vector3 at = rb ? rb->position() : transform().position();
  // The wall test starts from where the body is now, which may be behind the flight point.
  const engine::Vector3 landing = ShortOfWalls(at, targetPositionCalculated);
  if (rb)
    rb->MovePosition(landing);
  else
    transform().setPosition(landing);
}

// A repeated call finds both handles empty and only hides the marker; OnDisable and OnDestroy both
// come through here.
void MagicJumpController::StopJump() {
  if (routine.IsValid()) StopCoroutine(routine);
  if (_aimRoutine.IsValid()) StopCoroutine(_aimRoutine);
  routine = {};
  _aimRoutine = {};
  if (engine::GameObject* aim = aimObject.Get()) aim->SetActive(false);
}

void MagicJumpController::Update() {
  if (!routine.IsValid()) return;
  AbstractUnit* unit = gameObject().GetComponent<AbstractUnit>();
  engine::Rigidbody* rb = unit ? unit->Rb() : nullptr;
  const engine::Vector3 at = rb ? rb->position() : transform().position();
  const engine::Vector3 to = targetPosition - at;
  // At speed 25 and a frame of 0.02 seconds the step is 0.5: a point 2 away is approached by a
  // quarter of the distance, and one within 0.5 is taken exactly. The second case also avoids
  // dividing by a zero distance.
  const float step = speed * engine::Time::deltaTime();
  const float distance = to.Magnitude();
  const engine::Vector3 next =
      ShortOfWalls(at, distance <= step || distance <= 0 ? targetPosition : at + to * (step / distance));
  if (rb)
    rb->MovePosition(next);
  else
    transform().setPosition(next);
}

void MagicJumpController::LateUpdate() {
  if (!routine.IsValid()) return;
  if (engine::GameObject* aim = aimObject.Get(); aim && aim->activeSelf())
    aim->transform().setPosition(targetPositionCalculated);
}

void MagicJumpController::OnDisable() { StopJump(); }

void MagicJumpController::OnDestroy() {
  StopJump();
  // The marker is a scene object of its own, so it would outlive the controller if it were not
  // destroyed here.
  if (engine::GameObject* aim = aimObject.Get()) gameObject().engine().Destroy(aim);
}

}  // namespace game
