/*
 * Turns stored requests into rigid body velocity. Move and RequestJump only record input, flags
 * and a state; FixedUpdate reads them, probes the ground and gives the step to a jump, a landing,
 * the ground walk or the air control. A push takes the body over through _forceRoutine, and
 * FixedUpdate stands aside while that handle runs. Facing goes through a short routine, and
 * LateUpdate carries root motion from the model to the body once the animation has moved it.
 */
#include "game/units/AbstractMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/sound/GlobalAudioPlayer.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/KeptComponent.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

using engine::Mathf;
using engine::Vector3;

namespace {

float Sinerp(float a, float b, float t) { return Mathf::Lerp(a, b, std::sin(t * Mathf::PI * 0.5f)); }

// The push's speed at t, toward the body's vertical speed as t reaches 1.
void PushVelocity(AbstractMovement* self, float dir, float magnitude, float t) {
  if (engine::Rigidbody* rb = self->Rb()) {
    const float vy = rb->velocity.y;
    rb->velocity = Vector3(dir * Mathf::Lerp(magnitude, vy, Sinerp(0, 1, t)), 0, 0);
  }
}

// Physics-step waits resume before the step's integration, so each step moves the body at
// the speed set for it: t = 0 in the first step after the push, then t + 8 dt per step.
engine::Routine PushRoutine(AbstractMovement* self, float force, engine::RoutineHandle* slot) {
  const float dir = force > 0 ? 1.0f : -1.0f;
  const float magnitude = std::fabs(force);
  float t = 0;
  PushVelocity(self, dir, magnitude, t);
  // With a 0.02 s step t grows by 0.16, so the loop sets the speed for 0, 0.16 and so on up to
  // 0.96, and ends at 1.12 after seven steps. A force of 10 with vy 0 gives 10 at first and about
  // 3.2 at t = 0.48.
  while (t < 1) {
    co_await engine::PhysicsStep{};
    PushVelocity(self, dir, magnitude, t);
    t += 8 * engine::Time::fixedDeltaTime();
  }
  *slot = {};  // the next physics step is the locomotion's again
}

engine::Routine LookRoutine(AbstractMovement* self, Vector3 d) {
  self->currentDirection = d.z < 0 ? DIRECTION::Right : DIRECTION::Left;
  self->transform().setRotation(engine::Quaternion::LookRotation(d));
  co_await engine::EndOfFrame{};
  // Looked up after the wait, since SetSkin may have replaced the model meanwhile. The rotation
  // set is a world one, so the body's own turn does not add to it.
  if (AbstractUnitAnimator* animator = self->Animator())
    animator->transform().setRotation(engine::Quaternion::Euler(0, d.z > 0 ? 90.0f : -90.0f, 0));
}

bool IsOwnObject(const engine::GameObject& unitObject, const engine::Collider& c) {
  const engine::Transform& t = c.transform();
  return &c.gameObject() == &unitObject || t.IsChildOf(unitObject.transform());
}

}  // namespace

AbstractMovement::AbstractMovement() { wantsUpdate = false; }

engine::Rigidbody* AbstractMovement::Rb() {
  return KeptComponent(_rb, [this] { return gameObject().GetComponent<engine::Rigidbody>(); });
}

UnitState* AbstractMovement::State() {
  return KeptComponent(_unitState, [this] { return gameObject().GetComponent<UnitState>(); });
}

engine::CapsuleCollider* AbstractMovement::Capsule() {
  return KeptComponent(_capsule, [this] { return gameObject().GetComponent<engine::CapsuleCollider>(); });
}

// Asks the unit on each call and keeps no pointer here, so a model swapped by SetSkin is picked
// up.
AbstractUnitAnimator* AbstractMovement::Animator() {
  AbstractUnit* unit = Unit();
  return unit ? unit->UnitAnimator() : nullptr;
}

bool AbstractMovement::InList(const std::vector<UNITSTATE>& list, UNITSTATE s) const {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// A unit without a UnitState reads as IDLE, which is in _dontMoveStates: with gravity on and no
// jump in progress it only falls.
UNITSTATE AbstractMovement::CurrentState() {
  UnitState* s = State();
  return s ? s->State() : UNITSTATE::IDLE;
}

void AbstractMovement::SetState(UNITSTATE s) {
  if (UnitState* st = State()) st->State(s);
}

bool AbstractMovement::CanAct() {
  AbstractUnit* unit = Unit();
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  return !stats || (!stats->IsDead() && stats->CurrentHP() > 0);
}

const std::vector<UNITSTATE>& AbstractMovement::MovementStates() {
  static const std::vector<UNITSTATE> none;
  AbstractUnit* unit = Unit();
  return unit ? unit->MovementStates : none;
}

bool AbstractMovement::CanMoveInState() { return InList(MovementStates(), CurrentState()); }

void AbstractMovement::FixedUpdate() {
  AbstractUnitAnimator* animator = Animator();
  if (!animator || IsPushing()) return;
  engine::Rigidbody* rb = Rb();
  const float g = engine::Physics::gravity().y;
  const float dt = engine::Time::fixedDeltaTime();
  const UNITSTATE s = CurrentState();

  // IDLE is also a movement state by default, so the jumpInProgress test matters: a unit set to
  // IDLE in mid-jump skips this branch and can still reach the landing check below. From rest, g =
  // -9.81 and dt = 0.02 give vy = -0.196 after one step.
  if (InList(_dontMoveStates, s) && _gravity && !jumpInProgress) {
    if (rb) rb->velocity = Vector3(0, rb->velocity.y + g * dt, 0);
    animator->SetAnimatorFloat(MovementSpeed, 0);
    return;
  }
  if (!InList(MovementStates(), s) || !CanAct()) {
    // StopMove zeroes the vertical speed too, so an attack in the air holds back the fall. Other
    // states that leave here keep their velocity.
    if (InList(_nonGravityStates, s)) StopMove();
    return;
  }
  if (s == UNITSTATE::DEFEND) return;
  const bool onGround = IsOnGround();
  if (_jumpNextFixedUpdate) {
    Jump();
    return;
  }
  if (onGround && jumpInProgress) {
    HasLanded();
    return;
  }
  if (s == UNITSTATE::LAND && engine::Time::time() - _landTime > move.landRecoveryTime) SetState(UNITSTATE::IDLE);
  if (InList(_nonGravityStates, CurrentState())) return;
  if (_gravity) Grounded(onGround);
  if (onGround || !_gravity)
    MoveGrounded();
  else
    MoveInAir();
}

void AbstractMovement::Move(engine::Vector2 direction, bool isRun, float speed) {
  AbstractUnitAnimator* animator = Animator();
  // A refused request clears the stored input, so the unit does not walk on with the last
  // direction in the next physics step.
  if (!CanMoveInState() || !CanAct() || (direction.x == 0 && direction.y == 0)) {
    if (animator) animator->SetAnimatorFloat(MovementSpeed, 0);
    inputDirection = engine::Vector2(0, 0);
    return;
  }
  if (animator) animator->HandleAction("move");
  if (inputDirection.x != 0) SetDirection(inputDirection.x > 0 ? DIRECTION::Left : DIRECTION::Right);
  inputDirection = direction;
  customSpeed = speed;
  if (IsOnGround()) SetState(isRun ? UNITSTATE::RUN : UNITSTATE::WALK);
}

void AbstractMovement::MoveGrounded() {
  const UNITSTATE s = CurrentState();
  if (s == UNITSTATE::LAND || InList(_dontMoveStates, s)) return;
  engine::Rigidbody* rb = Rb();
  AbstractUnitAnimator* animator = Animator();
  float a = 0;
  // The velocity is written whole below, so gravity is added by hand here, or the body would lose
  // its fall.
  if (!InList(_nonGravityStates, s) && rb) {
    a = rb->velocity.y + engine::Physics::gravity().y * engine::Time::fixedDeltaTime();
    engine::CapsuleCollider* capsule = Capsule();
    // A trigger capsule is not held up by the floor, so a falling speed would sink the unit
    // through it.
    if (capsule && capsule->isTrigger) a *= 0;
    if (!_gravity) a *= 0;
  }
  if (rb && (inputDirection.x != 0 || inputDirection.y != 0) && !WallInFront()) {
    // A backwards step leaves -1 here. That is below 0.5 and restarts at 1, so the sign is decided
    // afresh from this step's movement against the model's forward.
    if (movementSpeed < 0.5f) movementSpeed = 1;
    movementSpeed = Mathf::MoveTowards(movementSpeed, 1, move.movementSpeedAxeleration);
    float speed;
    if (customSpeed > 0) {
      SetState(customSpeed >= move.runSpeed ? UNITSTATE::RUN : UNITSTATE::WALK);
      speed = customSpeed;
    } else {
      speed = CurrentState() == UNITSTATE::RUN ? move.runSpeed : move.walkSpeed;
    }
    if (animator) animator->SetAnimatorBool(IsRunName, CurrentState() == UNITSTATE::RUN);
    // Only x depends on walking or running; depth uses ZSpeed for both. With speed 2, ZSpeed 1.5
    // and input (0.5, 1) the body gets (1, a, 1.5).
    rb->velocity = Vector3(speed * inputDirection.x, a, inputDirection.y * move.ZSpeed);
    const Vector3 planar(speed * inputDirection.x, 0, inputDirection.y * move.ZSpeed);
    if (speed * inputDirection.x == 0) {
      movementSpeed = 1;
    } else if (animator) {
      Vector3 forward = animator->transform().forward();
      forward.y = 0;
      if (Vector3::Angle(planar, forward) >= 90) movementSpeed = -movementSpeed;
    }
    if (animator) animator->SetAnimatorFloat(MovementSpeed, movementSpeed);
  } else {
    // StopMove also clears inputDirection, so a unit stopped by a wall stands until Move brings a
    // direction again.
    movementSpeed = 0;
    if (rb) rb->velocity = Vector3(0, a, 0);
    StopMove();
  }
}

void AbstractMovement::MoveInAir() {
  AbstractUnit* unit = Unit();
  if (unit)
    if (IUnitCombat* combat = unit->Combat())
      if (combat->HasActiveReactions()) return;
  if (!CanMoveInState() || WallInFront()) return;
  engine::Rigidbody* rb = Rb();
  if (!rb) return;
  const float dt = engine::Time::fixedDeltaTime();
  const float i = Mathf::Clamp(Mathf::Round(inputDirection.x), -1.0f, 1.0f);
  Vector3 v = rb->velocity;
  // With AirMaxSpeed 4, AirAcceleration 5, dt 0.02 and i = 1 each step adds 0.4, so full speed
  // takes about ten steps from rest. With i = 0 the sideways speed is kept.
  const float vx = Mathf::Clamp(v.x + move.AirMaxSpeed * i * dt * move.AirAcceleration, -move.AirMaxSpeed,
                                move.AirMaxSpeed);
  // Makes the fall faster than the rise. The value is a speed taken off per step, not scaled by
  // dt, so its effect depends on the physics rate.
  const float extraFall = v.y > 0 ? 0.0f : jumpDownwardsForce;
  const float vz = move.AllowDepthJumping ? -(inputDirection.y * move.ZSpeed) : 0.0f;
  rb->velocity = Vector3(vx, v.y - extraFall, vz);
}

void AbstractMovement::Jump() {
  SetState(UNITSTATE::JUMPING);
  _jumpNextFixedUpdate = false;
  jumpInProgress = true;
  // JumpForce is the upward speed itself. x and z start from 0, so a run-up is not carried over
  // and MoveInAir builds the sideways speed anew.
  if (engine::Rigidbody* rb = Rb()) rb->velocity = Vector3(0, move.JumpForce, 0);
  if (AbstractUnitAnimator* animator = Animator()) {
    animator->SetAnimatorBool("JumpInProgress", true);
    animator->SetAnimatorTrigger("JumpUp");
    animator->ShowDustEffectJump();
  }
}

// Ends what Jump started and begins the landing recovery. LAND then lasts until FixedUpdate sees
// landRecoveryTime exceeded, unless something changes the state sooner: LAND is a movement state
// by default, so a Move request on the ground cuts it short.
void AbstractMovement::HasLanded() {
  engine::Debug::Log("Is landed");
  jumpInProgress = false;
  SetState(UNITSTATE::LAND);
  if (engine::Rigidbody* rb = Rb()) rb->velocity = Vector3::zero();
  _landTime = engine::Time::time();
  AbstractUnit* unit = Unit();
  UnitUtils::RestoreLayer(unit);
  if (unit)
    if (UnitStatsManager* stats = unit->StatsManager())
      if (!stats->sounds.landSFX.Key.empty()) GlobalAudioPlayer::PlaySFXAtPosition(stats->sounds.landSFX, transform().position());
  if (AbstractUnitAnimator* animator = Animator()) {
    animator->SetAnimatorFloat(MovementSpeed, 0);
    animator->SetAnimatorBool("JumpInProgress", false);
    animator->SetAnimatorBool("JumpAttack", false);
    animator->SetAnimatorBool(FallingName, false);
    animator->ShowDustEffectLand();
  }
}

void AbstractMovement::IsFalling() {
  SetState(UNITSTATE::JUMPING);
  _jumpNextFixedUpdate = false;
  Grounded(false);
}

void AbstractMovement::StopMove() {
  if (engine::Rigidbody* rb = Rb()) rb->velocity = Vector3::zero();
  inputDirection = engine::Vector2(0, 0);
  if (AbstractUnitAnimator* animator = Animator()) {
    animator->SetAnimatorFloat(MovementSpeed, 0);
    animator->SetAnimatorFloat(MoveSideName, 0);
    animator->SetAnimatorFloat(MoveForwardName, 0);
  }
}

bool AbstractMovement::IsPushing() const { return IsRoutineRunning(_forceRoutine); }

// Does nothing without a push, so a normal walk keeps its speed. The handle is cleared here
// because a stopped routine does not reach its own clearing line.
void AbstractMovement::StopForce() {
  if (!IsPushing()) return;
  StopCoroutine(_forceRoutine);
  _forceRoutine = {};
  if (engine::Rigidbody* rb = Rb()) rb->velocity = Vector3::zero();
}

void AbstractMovement::AddForce(float force) {
  if (IsPushing()) StopCoroutine(_forceRoutine);
  _forceRoutine = {};
  engine::RoutineHandle handle = StartCoroutine(PushRoutine(this, force, &_forceRoutine));
  if (IsRoutineRunning(handle)) _forceRoutine = handle;
}

void AbstractMovement::Direction(DIRECTION value) {
  if (value != DIRECTION::Left && value != DIRECTION::Right) return;
  currentDirection = value;
  setDirection.Raise(value);
}

// Direction runs first, so StartLook compares with the new facing and can skip the routine when
// body and model are already turned.
void AbstractMovement::SetDirection(DIRECTION dir) {
  Direction(dir);
  if ((dir == DIRECTION::Left || dir == DIRECTION::Right) && !enableFreeDirection)
    StartLook(Vector3::forward() * DirectionValue(dir));
}

void AbstractMovement::StartLook(Vector3 dir) {
  if (!isActiveAndEnabled()) return;
  // A request that changes nothing (the same facing, body and model already turned) needs no
  // routine; walking asks for the facing every frame.
  const DIRECTION facing = dir.z < 0 ? DIRECTION::Right : DIRECTION::Left;
  AbstractUnitAnimator* animator = Animator();
  if (facing == currentDirection && animator &&
      engine::Quaternion::Approximately(transform().rotation(), engine::Quaternion::LookRotation(dir), 1e-6f) &&
      engine::Quaternion::Approximately(animator->transform().rotation(),
                                        engine::Quaternion::Euler(0, dir.z > 0 ? 90.0f : -90.0f, 0), 1e-6f))
    return;
  StartCoroutine(LookRoutine(this, dir));
}

void AbstractMovement::LookAtTarget(engine::Transform* target, bool ignoreState) {
  if (!target) return;
  if (!ignoreState && !CanMoveInState()) return;
  const Vector3 self = transform().position();
  const Vector3 other = target->position();
  if (enableFreeDirection) {
    Vector3 look = self - other;
    look.y = 0;
    // With y dropped, a target straight above or below leaves no direction to look in.
    if (look.SqrMagnitude() == 0) return;
    const engine::Quaternion q = engine::Quaternion::LookRotation(look);
    transform().setRotation(q);
    if (AbstractUnitAnimator* animator = Animator()) animator->transform().setRotation(q);
    return;
  }
  // A target at larger x gives +z, which is Left, as in Move, where x > 0 faces Left; equal x
  // counts as Right. This path bypasses Direction(), so setDirection is not raised.
  StartLook(other.x <= self.x ? Vector3(0, 0, -1) : Vector3(0, 0, 1));
}

// Both switches must change together: _gravity governs what the physics step adds by hand,
// useGravity what the engine adds.
void AbstractMovement::Gravity(bool value) {
  _gravity = value;
  if (engine::Rigidbody* rb = Rb()) rb->useGravity = value;
}

void AbstractMovement::Grounded(bool value) {
  if (AbstractUnitAnimator* animator = Animator()) {
    animator->SetAnimatorBool(IsGroundedName, value);
    animator->SetAnimatorBool(FallingName, !value);
  }
}

// With radius 0.4 and top offset 0.2 the center lies 0.2 above the unit's origin and the sphere
// reaches 0.2 below it. One trigger or inactive object among the hits makes the answer false.
// WallInFront refills the same hit list, so its content lasts only until the next probe.
bool AbstractMovement::Probe(engine::LayerMask mask) {
  const Vector3 center = transform().position() + Vector3::up() * (groundSphereRadius - groundSphereTopOffset);
  std::vector<engine::Collider*>& hits = _probeHits;
  engine::Physics::OverlapSphere(center, groundSphereRadius, mask, hits);
  if (hits.empty()) return false;
  for (engine::Collider* c : hits)
    if (c->isTrigger || !c->gameObject().activeInHierarchy()) return false;
  return true;
}

bool AbstractMovement::IsOnGround() { return Probe(GroundLayer); }

bool AbstractMovement::IsOnFloor() { return Probe(FloorLayer); }

bool AbstractMovement::WallInFront() {
  engine::CapsuleCollider* capsule = Capsule();
  if (!capsule || capsule->isTrigger) return false;
  if (gameObject().layer() == UnitUtils::OutOfStageLayer()) return false;
  const float r = capsule->radius;
  const float dirX = inputDirection.x > 0 ? 1.0f : (inputDirection.x < 0 ? -1.0f : 0.0f);
  // The sphere's lowest point is 0.1 above the origin, which keeps a level floor out of it. With r
  // 0.5 and lookAheadDistance 0.3, a unit at x = 2 walking towards +x probes around 2.3, as far as
  // 2.8. A move purely in depth probes around the unit itself.
  const Vector3 center =
      transform().position() + Vector3::up() * (r + 0.1f) + Vector3(dirX, 0, 0) * move.lookAheadDistance;
  // Queries return triggers too: a trigger (the next-stage trigger) is walked through.
  engine::Physics::OverlapSphere(center, r, CollisionLayer, _probeHits);
  for (engine::Collider* c : _probeHits)
    if (!c->isTrigger && !IsOwnObject(gameObject(), *c)) return true;
  return false;
}

void AbstractMovement::Death() {
  if (engine::Rigidbody* rb = Rb()) rb->velocity = Vector3::zero();
}

void AbstractMovement::LateUpdate() {
  if (rootMotionDisabled) return;
  AbstractUnitAnimator* unitAnimator = Animator();
  engine::Animator* anim = unitAnimator ? unitAnimator->Anim() : nullptr;
  if (!anim || !anim->applyRootMotion) return;
  engine::Transform& model = anim->transform();
  const Vector3 p = model.localPosition();
  if (p == Vector3::zero()) return;
  // With maxOffset 100.1 a frame of 1/60 s gives 1.67, clamped to 1, so the whole offset moves at
  // once; 1/200 s gives 0.5 and moves half.
  const float f = Mathf::Clamp01(maxOffset * engine::Time::deltaTime());
  const float dir = DirectionValue(currentDirection);
  // The model gives up the same share the body takes below, so the offset is not applied again in
  // the next frame.
  model.setLocalPosition(Vector3::Lerp(p, Vector3::zero(), f));
  const Vector3 delta = Vector3::Lerp(Vector3::zero(), Vector3(p.x * dir, p.y, p.z * dir), f);
  const Vector3 from = transform().position();
  Vector3 to = from + delta;
  engine::Rigidbody* body = Rb();
  if (delta.x != 0 && body && body->IsFrozen(engine::RigidbodyConstraints::FreezePositionX))
    to = UnitUtility::ShortOfStageWalls(gameObject().GetComponent<AbstractUnit>(), from, to);
  transform().setPosition(to);
}

}  // namespace game
