/*
 * Makes a unit dodge: a direction is drawn, the matching clip plays, and the clip's events switch
 * invulnerability and the slide on and off. The slide is a pair of coroutines sharing
 * newUnitPosition: Stepper advances it at each physics step, and Placer limits it and moves the
 * body once per frame. A stop event, a wall or the end of the skill stops the pair through
 * StopMovementRoutine. Completion and interruption both pass through RemoveAllEffects, which
 * restores what the dodge changed on the unit.
 */
#include "game/skills/evade/AbstractEvadeSkill.h"

#include <algorithm>

#include "engine/routine/Routine.h"
#include "game/combat/CombatManager.h"
#include "game/foundation/utility/IGameBordersService.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/AnimatorEventsConfig.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {

// The range between the two values narrowed by r at both ends; (1, 0) (empty) when too narrow.
engine::Vector2 Narrowed(engine::Vector2 range, float r) {
  // The two ends may come in either order: (10, -10) with r 0.5 gives (-9.5, 9.5), while (0, 0.6)
  // gives 0.5 and 0.1, which cross, so the result is (1, 0).
  const float low = std::min(range.x, range.y) + r;
  const float high = std::max(range.x, range.y) - r;
  return low <= high ? engine::Vector2(low, high) : engine::Vector2(1, 0);
}

// An empty range means no limit, so the value passes unchanged; std::clamp must not be called with
// its low end above its high end.
float ClampInto(float v, engine::Vector2 range) { return range.x <= range.y ? std::clamp(v, range.x, range.y) : v; }

}  // namespace

AbstractEvadeSkill::AbstractEvadeSkill(AbstractUnit* unit, const EvadeSkillModel& model)
    : AbstractActiveSkill(unit, model), xBounds(1, 0), zBounds(1, 0) {}

AbstractEvadeSkill::~AbstractEvadeSkill() {
  // The coroutines and the wall callback hold a plain pointer to this skill, so both must be gone
  // before it is destroyed. Token 0 means no subscription is held.
  StopMovementRoutine();
  if (AbstractUnit* unit = Unit(); unit && _wallToken != 0) unit->CollisionInvoked.Remove(_wallToken);
}

const EvadeSkillModel::AnimationsPack& AbstractEvadeSkill::Pack() const {
  return isInAir ? Data().airAnimations : Data().groundedAnimations;
}

AnimatorTriggerInfo AbstractEvadeSkill::EvadeAnimation(DIRECTION direction) const {
  AbstractUnit* unit = Unit();
  AbstractMovement* movement = unit ? unit->Movement() : nullptr;
  const int f = movement ? static_cast<int>(movement->Direction()) : 0;
  // With no movement or a facing other than 1 or -1 the trigger is empty, which HasAnyAnimation
  // reads as no dodge possible.
  if (f != 1 && f != -1) return {};
  const EvadeSkillModel::AnimationsPack& pack = Pack();
  // The pack is laid out for a unit facing right (-1); facing the other way, each direction takes
  // the opposite clip. For example, Right with facing 1 plays leftEvadeAnimation.
  const bool facingRight = f == -1;
  switch (direction) {
    case DIRECTION::Down: return facingRight ? pack.bottomEvadeAnimation : pack.topEvadeAnimation;
    case DIRECTION::Right: return facingRight ? pack.rightEvadeAnimation : pack.leftEvadeAnimation;
    case DIRECTION::Left: return facingRight ? pack.leftEvadeAnimation : pack.rightEvadeAnimation;
    case DIRECTION::Up: return facingRight ? pack.topEvadeAnimation : pack.bottomEvadeAnimation;
  }
  return {};
}

bool AbstractEvadeSkill::HasAnyAnimation() { return !EvadeAnimation(EvadeDirection()).parameterName.empty(); }

bool AbstractEvadeSkill::IsAvailable() {
  if (!HasAnyAnimation()) return false;
  // A running air combo lets the dodge through even when the base test refuses, but the need for
  // an animation holds in both cases.
  if (AbstractActiveSkill::IsAvailable()) return true;
  CombatManager* hub = Combat();
  IActiveSkillsManager* skills = hub ? hub->ActiveSkills() : nullptr;
  if (!skills) return false;
  for (IActiveSkill* running : skills->ActiveSkills())
    if (running && running->Type() == SkillType::AirCombo) return true;
  return false;
}

// Left on screen is +x and Up is -z, which agrees with facing -1 meaning right. The result has
// length 1, so moveSpeed alone sets the pace.
engine::Vector3 AbstractEvadeSkill::MoveDirection() const {
  switch (startDirection) {
    case DIRECTION::Left: return {1, 0, 0};
    case DIRECTION::Right: return {-1, 0, 0};
    case DIRECTION::Up: return {0, 0, -1};
    case DIRECTION::Down: return {0, 0, 1};
  }
  return {0, 0, -1};
}

bool AbstractEvadeSkill::IsMoving() const {
  CombatManager* hub = Combat();
  return hub && movementSequence.IsValid() && hub->IsRoutineRunning(movementSequence);
}

// ---- use ------------------------------------------------------------------------------------

void AbstractEvadeSkill::OnUse() {
  AbstractUnit* unit = Unit();
  // Narrowing the borders by the capsule radius keeps the whole capsule inside them, not just its
  // centre.
  const float r = unit->CapsuleScaledRadius();
  if (IGameBordersService* borders = unit->GameBordersService()) {
    xBounds = Narrowed(borders->HorizontalAxis(), r);
    zBounds = Narrowed(borders->VerticalAxis(), r);
  } else {
    xBounds = zBounds = engine::Vector2(1, 0);
  }
  isInAir = false;
  RegisterAnimatorEvents();
  // The subscription is made only when none is held, so a wall contact calls OnHitWall once.
  if (_wallToken == 0)
    _wallToken = unit->CollisionInvoked.Add([this](engine::GameObject* object) { OnHitWall(object); });
  SetState(UNITSTATE::ATTACK);
  // One draw per use: the animation and the slide follow the same direction.
  startDirection = EvadeDirection();
  // This is the reverse of the slide: for Left the slide is (1, 0, 0) and startInput is (-1, 0,
  // 0).
  startInput = MoveDirection() * -1.0f;
  if (AbstractMovement* movement = unit->Movement()) movement->StopMove();
  unit->MoveBodyToAnimator();
  StartSkillSequence();
}

engine::Routine AbstractEvadeSkill::SkillSequence() { return Dodge(this); }

engine::Routine AbstractEvadeSkill::Dodge(AbstractEvadeSkill* skill) {
  co_await engine::PhysicsStep{};
  AbstractUnit* unit = skill->Unit();
  AbstractMovement* movement = unit ? unit->Movement() : nullptr;
  // Whether the unit is airborne is settled after the physics step and must be known before the
  // next line, because EvadeAnimation chooses between the air and ground packs by it.
  skill->isInAir = movement && !movement->IsOnGround();
  const AnimatorTriggerInfo trigger = skill->EvadeAnimation(skill->startDirection);
  // Gravity is turned off only for an airborne dodge; RemoveAllEffects turns it on again in either
  // case.
  if (skill->isInAir) movement->Gravity(false);
  skill->SetState(UNITSTATE::ATTACK);
  co_await skill->StartTrigger(trigger);
  skill->SkillComplete();
}

// ---- events and the slide -------------------------------------------------------------------

void AbstractEvadeSkill::AnimatorEventsListener(const std::string& eventName) {
  if (eventName == AnimatorEventsConfig::START_EVASION) {
    AddEvasion();
  } else if (eventName == AnimatorEventsConfig::STOP_EVASION) {
    // This event can end the skill before the clip's length is over; without it, Dodge completes
    // the skill when the clip is done.
    RemoveEvasion();
    SkillComplete();
  } else if (eventName == AnimatorEventsConfig::START_MOVE) {
    StartMovementRoutine();
  } else if (eventName == AnimatorEventsConfig::STOP_MOVE) {
    AbstractUnit* unit = Unit();
    AbstractMovement* movement = unit ? unit->Movement() : nullptr;
    // The dust is shown only when the slide ends on the ground.
    if (movement && movement->IsOnGround())
      if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->ShowDustEffectLand();
    StopMovementRoutine();
  }
}

void AbstractEvadeSkill::AddEvasion() {
  MadeInvulnerable();
  UnitUtils::UseSkillLayer(Unit());
}

void AbstractEvadeSkill::RemoveEvasion() {
  MadeNonInvulnerable();
  if (AbstractUnit* unit = Unit()) UnitUtils::RestoreLayer(unit);
}

void AbstractEvadeSkill::StartMovementRoutine() {
  // A repeated start event replaces the running slide; two Steppers adding to the same position
  // would double the speed.
  StopMovementRoutine();
  CombatManager* hub = Combat();
  AbstractUnit* unit = Unit();
  if (!hub || !unit) return;
  // Placer goes first because it sets newUnitPosition to the unit's present place, which Stepper
  // then adds to.
  setPositionSequence = hub->StartCoroutine(Placer(this));
  // The speed is a distance per physics step, not per second: with moveSpeed 0.1 to the Left, five
  // steps add 0.5 to x.
  movementSequence = hub->StartCoroutine(Stepper(this, MoveDirection() * Data().moveSpeed));
}

engine::Routine AbstractEvadeSkill::Stepper(AbstractEvadeSkill* skill, engine::Vector3 speed) {
  while (skill->Status() == SkillStatus::Running) {
    co_await engine::PhysicsStep{};
    skill->newUnitPosition = skill->newUnitPosition + speed;
  }
}

engine::Routine AbstractEvadeSkill::Placer(AbstractEvadeSkill* skill) {
  AbstractUnit* unit = skill->Unit();
  if (!unit) co_return;
  skill->newUnitPosition = unit->transform().position();
  while (skill->Status() == SkillStatus::Running) {
    co_await engine::NextFrame{};
    // The unit is fetched again after each wait, since it may have gone in the meantime.
    unit = skill->Unit();
    if (!unit) co_return;
    engine::Vector3 p = skill->newUnitPosition;
    p.x = ClampInto(p.x, skill->xBounds);
    p.z = ClampInto(p.z, skill->zBounds);
    // The slide sets the body's position, so nothing but this holds it at a stage wall: a
    // dodge begun leaning on the wall meets no new contact, and set deep enough into the wall
    // the body would be pushed out on its far side.
    engine::Rigidbody* body = unit->Rb();
    const engine::Vector3 at = body ? body->position() : unit->transform().position();
    // Taken after the border clamp, so only a wall counts as a stop. With a border at 9.5, a
    // position of 9.7 becomes 9.5 and the slide goes on in place; a wall that holds x at 8 ends
    // it.
    const float wantedX = p.x;
    p = UnitUtility::ShortOfStageWalls(unit, at, p);
    // Writing the limited position back keeps Stepper from piling up distance beyond the border or
    // wall.
    skill->newUnitPosition = p;
    if (body)
      body->MovePosition(p);
    else
      unit->transform().setPosition(p);
    if (p.x != wantedX) {
      // This stops the very coroutine that is running, so it returns at once and touches nothing
      // more.
      skill->StopMovementRoutine();
      co_return;
    }
  }
}

void AbstractEvadeSkill::StopMovementRoutine() {
  CombatManager* hub = Combat();
  // Noted before the handles are cleared: the airborne check below is made only when a slide was
  // really under way, so calling this with none running is harmless.
  const bool had = movementSequence.IsValid() || setPositionSequence.IsValid();
  if (hub) {
    if (movementSequence.IsValid()) hub->StopCoroutine(movementSequence);
    if (setPositionSequence.IsValid()) hub->StopCoroutine(setPositionSequence);
  }
  movementSequence = {};
  setPositionSequence = {};
  if (!had) return;
  AbstractUnit* unit = Unit();
  AbstractMovement* movement = unit ? unit->Movement() : nullptr;
  if (!movement) return;
  isInAir = !movement->IsOnGround();
  if (isInAir) movement->IsFalling();
}

void AbstractEvadeSkill::OnHitWall(engine::GameObject* object) {
  if (!object || Status() != SkillStatus::Running) return;
  const int layer = object->layer();
  // Only contacts with the area and stage layers end the slide; touching something on another
  // layer, such as a unit, does not.
  if (layer == UnitUtils::AreaLayer() || layer == UnitUtils::StageLayer()) StopMovementRoutine();
}

// ---- ends -----------------------------------------------------------------------------------

void AbstractEvadeSkill::StopRoutine() {
  AbstractActiveSkill::StopRoutine();
  // The slide's coroutines were started on the hub separately from the skill's own sequence, so
  // they are stopped here as well.
  StopMovementRoutine();
}

// Also runs when the clip never reached its evasion or stop events, so a dodge cut short leaves no
// invulnerability, skill layer or missing gravity behind. Clearing the token lets the next OnUse
// subscribe again.
void AbstractEvadeSkill::RemoveAllEffects() {
  AbstractUnit* unit = Unit();
  if (AbstractMovement* movement = unit ? unit->Movement() : nullptr) movement->Gravity(true);
  RemoveEvasion();
  UnregisterAnimatorEvents();
  if (unit && _wallToken != 0) unit->CollisionInvoked.Remove(_wallToken);
  _wallToken = 0;
}

void AbstractEvadeSkill::OnSkillComplete() {
  RemoveAllEffects();
  AbstractUnit* unit = Unit();
  AbstractMovement* movement = unit ? unit->Movement() : nullptr;
  // IDLE is set before the queued skill is tried, so it cannot overwrite the state that skill
  // sets. A unit still in the air keeps its state.
  if (movement && movement->IsOnGround()) SetState(UNITSTATE::IDLE);
  if (!TryStartNextSkill() && movement) movement->jumpInProgress = false;
}

void AbstractEvadeSkill::OnInterrupt() {
  RemoveAllEffects();
  // Unlike completion, an interruption goes to IDLE even in the air and starts no queued skill.
  SetState(UNITSTATE::IDLE);
}

}  // namespace game
