#pragma once
// The dodge of any unit. Type Evade (16384).
//
// - The animation: from the ground pack (the air pack when the dodge starts in the air), by
//   the dodge direction e and the facing f (only +-1): Down -> bottom (f -1) / top (f 1),
//   Right -> right / left, Left -> left / right, Up -> top / bottom; an empty entry, e 0 or
//   another facing give none.
// - Available: never without an animation; with the base test; otherwise also while an air
//   combo of the unit runs (the dodge cuts it short in the air or on cooldown).
// - Use: the x and z ranges are the level's borders narrowed by the unit's radius at both
//   ends; the unit goes to ATTACK, its contacts are watched, the direction of this use is
//   drawn once (startDirection: the animation and the slide both follow it), the movement
//   stops, the body goes to the animator's root. One physics step later the animation plays
//   (gravity off when in the air) and the skill completes at its end.
// - Events: "addEvasion" makes the unit invulnerable on the skill layer; "removeEvasion"
//   undoes that and completes; "startMove" starts the slide: every physics step the target
//   point moves by the direction x moveSpeed, every frame the body is placed there, clamped
//   into the ranges (an empty range leaves its axis alone) and held short of a solid stage
//   wall in its way, which stops it; "stopMove" (dust when grounded) and a contact with an
//   "AreaCollider" or "stage" object stop it too, leaving a unit in the air falling.
// - Ends: gravity on, invulnerability and layer back, events and contacts dropped; completed
//   on the ground the unit is IDLE, and with no queued skill started the jump flag clears;
//   interrupted it is IDLE.

#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/math/Vector3.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/evade/EvadeSkillModel.h"

namespace game {

class AbstractEvadeSkill : public AbstractActiveSkill<EvadeSkillModel> {
 public:
  AbstractEvadeSkill(AbstractUnit* unit, const EvadeSkillModel& model);
  ~AbstractEvadeSkill() override;

  SkillType Type() const override { return SkillType::Evade; }
  bool IsAvailable() override;

  // The dodge for a direction at the unit's facing, from the pack in use; none (empty name)
  // when there is no such clip.
  AnimatorTriggerInfo EvadeAnimation(DIRECTION direction) const;
  DIRECTION StartDirection() const { return startDirection; }
  bool IsMoving() const;

 protected:
  // The world direction of the slide for this use.
  virtual engine::Vector3 MoveDirection() const;
  // The direction to dodge in, drawn for a use.
  virtual DIRECTION EvadeDirection() = 0;
  // Any direction this unit could dodge in now (availability).
  virtual bool HasAnyAnimation();

  void StopRoutine() override;
  void OnInterrupt() override;
  void OnSkillComplete() override;
  void OnUse() override;
  engine::Routine SkillSequence() override;
  void AnimatorEventsListener(const std::string& eventName) override;

  const EvadeSkillModel::AnimationsPack& Pack() const;

  DIRECTION startDirection = DIRECTION::Left;
  engine::Vector3 startInput;
  bool isInAir = false;

 private:
  static engine::Routine Dodge(AbstractEvadeSkill* skill);
  static engine::Routine Stepper(AbstractEvadeSkill* skill, engine::Vector3 speed);
  static engine::Routine Placer(AbstractEvadeSkill* skill);
  void AddEvasion();
  void RemoveEvasion();
  void RemoveAllEffects();
  void StartMovementRoutine();
  void StopMovementRoutine();
  void OnHitWall(engine::GameObject* object);

  engine::Vector2 xBounds;
  engine::Vector2 zBounds;
  engine::Vector3 newUnitPosition;
  engine::RoutineHandle movementSequence;
  engine::RoutineHandle setPositionSequence;
  engine::EventToken _wallToken = 0;
};

}  // namespace game
