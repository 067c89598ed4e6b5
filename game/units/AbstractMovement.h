#pragma once
// Moves the unit's rigid body on the ground plane: walking and running along x, stepping in
// depth along z, jumping with air control and landing, facing left or right, short pushes,
// and moving the model's root motion to the body. A small state machine on the unit's
// UNITSTATE, run in every physics step (FixedUpdate):
//  1. nothing without an animator, or while a push runs;
//  2. in a don't-move state (KNOCKDOWNGROUNDED, DEATH, STANDUP, IDLE, HIT) with gravity on
//     and no jump in progress: velocity (0, vy + g dt, 0), "MovementSpeed" 0;
//  3. outside the unit's MovementStates, dead or at 0 HP: StopMove in a non-gravity state
//     (ATTACK); done;
//  4. DEFEND: done;  5. onGround = IsOnGround();
//  6. a requested jump: Jump();  7. on ground with a jump in progress: HasLanded();
//  8. LAND for more than landRecoveryTime: IDLE;  9. a non-gravity state: done;
//  10. with gravity: Grounded = onGround;  11. on ground or without gravity MoveGrounded(),
//      else MoveInAir().
// A jump asked for in a state that leaves before step 6 (IDLE, DEFEND, a reaction) stays
// pending: a hero in IDLE jumps once a move request has put it in WALK or RUN.
//
// Move(direction, isRun, speed): outside the movement states, dead, at 0 HP or with a zero
// direction it only zeroes the input and "MovementSpeed". Otherwise the animator notes the
// action "move"; the facing follows the *previous* request's x sign; the direction and the
// speed (customSpeed, <= 0: none) are kept; on ground the state becomes RUN (isRun) or WALK.
// MoveGrounded: a custom speed picks RUN when it reaches runSpeed, else WALK; a wall on the
// look-ahead sphere (WallInFront) stops the unit (StopMove).
// AddForce(force): a push along x that replaces the step: t from 0 by 8 dt per physics step;
// while t < 1 the velocity is (dir x lerp(|force|, vy, sin(t pi / 2)), 0, 0): it eases out
// over 1/8 s of physics time.
// Facing: SetDirection(Left/Right) stores it, raises setDirection and (without free
// direction) turns the unit to look along +-z at once and the model to +-90 degrees about up
// at the end of the frame. Root motion: in LateUpdate the model's local offset moves to the
// body (scaled by maxOffset x frame time, clamped to 1) unless rootMotionDisabled; while the
// body is held along x (a dodge, a stand-up) no push stops it at a stage wall, so the move
// itself stops short of one.

#include <vector>

#include "engine/anim/AnimatorPreset.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/units/DIRECTION.h"
#include "game/units/MovementStats.h"
#include "game/units/UNITSTATE.h"
#include "game/units/UnitComponent.h"

namespace engine {
class Transform;
}

namespace game {

class AbstractUnitAnimator;
class UnitState;

class AbstractMovement : public UnitComponent {
 public:
  static constexpr engine::AnimatorParameterId MovementSpeed{"MovementSpeed"};
  static constexpr engine::AnimatorParameterId MoveSideName{"MoveSide"};
  static constexpr engine::AnimatorParameterId MoveForwardName{"MoveForward"};
  // The animator's flags the physics step sets.
  static constexpr engine::AnimatorParameterId IsRunName{"IsRun"};
  static constexpr engine::AnimatorParameterId IsGroundedName{"isGrounded"};
  static constexpr engine::AnimatorParameterId FallingName{"Falling"};

  AbstractMovement();

  DIRECTION currentDirection = DIRECTION::Right;
  MovementStats move;
  engine::LayerMask CollisionLayer;
  engine::LayerMask GroundLayer;
  engine::LayerMask FloorLayer;
  bool enableFreeDirection = false;
  engine::Vector2 inputDirection;
  bool jumpInProgress = false;
  engine::Event<DIRECTION> setDirection;
  float jumpDownwardsForce = 0.3f;
  bool rootMotionDisabled = false;
  float groundSphereRadius = 0.4f;
  float groundSphereTopOffset = 0.2f;
  float customSpeed = 0;
  float maxOffset = 100.1f;
  float movementSpeed = 0;

  void Move(engine::Vector2 direction, bool isRun, float speed);
  void RequestJump() { _jumpNextFixedUpdate = true; }
  bool JumpRequested() const { return _jumpNextFixedUpdate; }
  void CancelJump() { jumpInProgress = false; }
  // JUMPING, no pending jump, grounded flags off.
  void IsFalling();
  void StopMove();
  void StopForce();
  void AddForce(float force);
  // A push (AddForce) is running.
  bool IsPushing() const;

  DIRECTION Direction() const { return currentDirection; }
  void Direction(DIRECTION value);
  void SetDirection(DIRECTION dir);
  void LookAtTarget(engine::Transform* target, bool ignoreState);

  void Gravity(bool value);
  bool Gravity() const { return _gravity; }
  void Grounded(bool value);
  bool IsOnGround();
  bool IsOnFloor();
  bool CanMoveInState();
  const std::vector<UNITSTATE>& MovementStates();
  virtual bool WallInFront();

  void Death();
  void Revive() {}

  engine::Rigidbody* Rb();
  UnitState* State();
  engine::CapsuleCollider* Capsule();
  AbstractUnitAnimator* Animator();
  float LandTime() const { return _landTime; }

  void FixedUpdate() override;
  void LateUpdate() override;

 protected:
  void MoveGrounded();
  void MoveInAir();
  void Jump();
  void HasLanded();

 private:
  bool Probe(engine::LayerMask mask);
  bool InList(const std::vector<UNITSTATE>& list, UNITSTATE s) const;
  bool CanAct();
  UNITSTATE CurrentState();
  void SetState(UNITSTATE s);
  void StartLook(engine::Vector3 dir);

  engine::Ref<engine::Rigidbody> _rb;
  std::vector<engine::Collider*> _probeHits;  // kept for the ground and wall probes
  engine::Ref<UnitState> _unitState;
  engine::Ref<engine::CapsuleCollider> _capsule;
  float _landTime = 0;
  bool _jumpNextFixedUpdate = false;
  engine::RoutineHandle _forceRoutine;
  bool _gravity = true;
  std::vector<UNITSTATE> _dontMoveStates{UNITSTATE::KNOCKDOWNGROUNDED, UNITSTATE::DEATH, UNITSTATE::STANDUP,
                                         UNITSTATE::IDLE, UNITSTATE::HIT};
  std::vector<UNITSTATE> _nonGravityStates{UNITSTATE::ATTACK};
};

}  // namespace game
