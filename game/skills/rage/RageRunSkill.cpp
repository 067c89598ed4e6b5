/*
 * Runs a charge as a coroutine that turns the unit, winds up, opens the long-attack box, steers
 * until the run must stop, then turns and completes. Contact handlers work beside it: they only
 * set wallHited and pin the body, and the run loop notices the flag on its next check. Completion
 * and interruption share one cleanup, AttackEnded, which may find the sequence at any step.
 */
#include "game/skills/rage/RageRunSkill.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/combat/AbstractLongAttack.h"
#include "game/combat/CombatManager.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/AnimatorEventsConfig.h"
#include "game/units/UnitUtility.h"

namespace game {

std::shared_ptr<IActiveSkill> RageRunSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<RageRunSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> RageRunSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<RageRunSkillModel>();
  using R = ActiveSkillModelRegistry;
  // The chain stops at the first reader that fails, and the partly filled model is dropped.
  if (!R::ReadBaseFields(node, *model, reader) || !R::ReadHit(node, "longAttack", model->longAttack, reader) ||
      !R::ReadMember(node, "runAfterHitDuration", model->runAfterHitDuration, reader) ||
      !R::ReadTrigger(node, "beginAnimation", model->beginAnimation, reader) ||
      !R::ReadTrigger(node, "runAnimation", model->runAnimation, reader) ||
      !R::ReadMember(node, "AxisZSpeed", model->AxisZSpeed, reader) ||
      !R::ReadTrigger(node, "turnAnimation", model->turnAnimation, reader) ||
      !R::ReadMember(node, "maxRunDuration", model->maxRunDuration, reader))
    return nullptr;
  return model;
}

void RageRunSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

RageRunSkill::~RageRunSkill() {
  if (fixPosition.IsActive()) fixPosition.Kill(false);
  // Named with its class because virtual dispatch no longer reaches further overrides in a
  // destructor. The handlers capture this, so they must be gone before the object is.
  RageRunSkill::UnregisterAnimatorEvents();
}

void RageRunSkill::OnUse() {
  SetState(UNITSTATE::ATTACK);
  StartSkillSequence();
}

// Builds the hit for both the box and the animation event. Without a longAttack in the data it
// starts from a default DamageObject; isLast and the knockdown are set in either case.
DamageObjectPtr RageRunSkill::ChargeDamage() {
  DamageObjectPtr hit = ConstructDamage(Data().longAttack ? *Data().longAttack : DamageObject());
  hit->overridedData.isLast = true;
  hit->overridedData.reaction = ReactionType::Knockdown;
  return hit;
}

bool RageRunSkill::IsNeedRun() {
  AbstractUnit* unit = Unit();
  engine::GameObject* target = _target.Get();
  AbstractMovement* movement = unit ? unit->Movement() : nullptr;
  // Also covers a target that disappears during the run, as _target is asked again on each check.
  if (!target || !movement || wallHited || _runTime >= Data().maxRunDuration) return false;
  const float x = unit->transform().position().x;
  const float tx = target->transform().position().x;
  // Matches the facing set in Sequence, where Left means the target has the larger x. With the
  // unit at 4 and the target at 10 the facing is Left and the run lasts while x < 10; at equal x
  // it ends.
  switch (movement->Direction()) {
    case DIRECTION::Left: return x < tx;
    case DIRECTION::Right: return x > tx;
    default: return false;
  }
}

engine::Routine RageRunSkill::SkillSequence() { return Sequence(this); }

engine::Routine RageRunSkill::Sequence(RageRunSkill* skill) {
  AbstractUnit* unit = skill->Unit();
  if (!unit) co_return;
  // Reset for each use, since IsNeedRun would otherwise refuse to run after an earlier wall hit or
  // a used-up run time. Without a target the facing is left alone and the loop ends at its first
  // check, but the animations still play.
  skill->wallHited = false;
  skill->_runTime = 0;
  engine::Transform* target = unit->Target();
  skill->_target = target ? &target->gameObject() : nullptr;
  if (AbstractMovement* movement = unit->Movement(); movement && target)
    movement->SetDirection(unit->transform().position().x > target->position().x ? DIRECTION::Right : DIRECTION::Left);
  co_await engine::Seconds(0.1f);
  co_await skill->StartTrigger(skill->Data().beginAnimation);
  // Subscribed only after the wind-up, so a wall touched before this point does not stop the
  // charge.
  skill->RegisterAnimatorEvents();
  if (CombatManager* hub = skill->Combat())
    if (AbstractLongAttack* box = hub->LongAttack()) box->StartCheckHit(skill->ChargeDamage());
  if (AbstractUnitAnimator* animator = skill->UnitAnimator()) animator->SetTrigger(skill->Data().runAnimation);
  co_await RunRoutine(skill);
  co_await skill->StartTrigger(skill->Data().turnAnimation);
  skill->SkillComplete();
}

engine::Routine RageRunSkill::RunRoutine(RageRunSkill* skill) {
  AbstractUnit* unit = skill->Unit();
  while (unit && skill->IsNeedRun()) {
    const float dt = engine::Time::deltaTime();
    // Time is added before the next check, so the cap can be passed by part of a frame: with a
    // maximum of 1 s and frames of 0.3 s, four frames run, 1.2 s in all.
    skill->_runTime += dt;
    if (engine::GameObject* target = skill->_target.Get()) {
      engine::Vector3 at = unit->transform().position();
      const float dz = target->transform().position().z - at.z;
      const float step = skill->Data().AxisZSpeed * dt;
      // The clamp prevents overshooting the target's depth: at speed 2 and a 0.02 s frame the step
      // is 0.04, so a gap of 0.5 closes by 0.04 and a gap of 0.01 closes fully. AxisZSpeed must
      // not be negative, as std::clamp needs its bounds in order.
      at.z += std::clamp(dz, -step, step);
      if (engine::Rigidbody* rb = unit->Rb())
        rb->MovePosition(at);
      else
        unit->transform().setPosition(at);
    }
    co_await engine::NextFrame{};
  }
  // Reached however the loop ended. The contact handlers stay subscribed through the wait below,
  // so a wall can still pin the unit then.
  skill->StopBox();
  co_await engine::Seconds(skill->Data().runAfterHitDuration);
}

void RageRunSkill::RegisterAnimatorEvents() {
  AbstractActiveSkill::RegisterAnimatorEvents();
  AbstractUnit* unit = Unit();
  // A nonzero token means already subscribed; a repeated call must not add the handlers twice, or
  // the first tokens would be lost and could not be removed.
  if (!unit || _triggerToken) return;
  _triggerToken = unit->TriggerInvoked.Add([this](engine::GameObject* object) { OnContact(object); });
  _collisionToken = unit->CollisionInvoked.Add([this](engine::GameObject* object) { OnContact(object); });
}

void RageRunSkill::UnregisterAnimatorEvents() {
  AbstractActiveSkill::UnregisterAnimatorEvents();
  if (AbstractUnit* unit = Unit()) {
    if (_triggerToken) unit->TriggerInvoked.Remove(_triggerToken);
    if (_collisionToken) unit->CollisionInvoked.Remove(_collisionToken);
  }
  // Clearing the tokens makes a second call harmless, as when the destructor follows AttackEnded,
  // and lets the next use subscribe again.
  _triggerToken = _collisionToken = 0;
}

void RageRunSkill::AnimatorEventsListener(const std::string& eventName) {
  if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT) {
    if (CombatManager* hub = Combat()) hub->CheckForHit(*ChargeDamage());
  } else if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT_END) {
    StopBox();
  }
}

void RageRunSkill::OnContact(engine::GameObject* object) {
  AbstractUnit* unit = Unit();
  // The wallHited test keeps further contacts from restarting the hold.
  if (!object || !unit || wallHited || Status() != SkillStatus::Running) return;
  if (object->layer() != UnitUtils::StageLayer()) return;
  if (!UnitUtility::IsFacingToTarget(unit, object->transform())) return;
  HitWall();
}

void RageRunSkill::HitWall() {
  AbstractUnit* unit = Unit();
  if (!unit || wallHited) return;
  wallHited = true;
  engine::Transform& body = unit->transform();
  // A tween to the x the unit already has: it moves nothing itself but keeps writing that x
  // against other movement.
  fixPosition = engine::Tweens::MoveX(body, body.position().x, WallHoldDuration);
  fixPosition.SetLink(&unit->gameObject());
  if (engine::Rigidbody* rb = unit->Rb()) rb->constraints = engine::RigidbodyConstraints::FreezeAll;
}

void RageRunSkill::StopBox() {
  if (CombatManager* hub = Combat())
    if (AbstractLongAttack* box = hub->LongAttack()) box->StopCheckHit();
}

void RageRunSkill::AttackEnded() {
  // Handlers go first, so no contact can start a new hold once wallHited is cleared below. The box
  // is stopped here too because an interruption may come before RunRoutine reaches its own
  // StopBox.
  UnregisterAnimatorEvents();
  if (fixPosition.IsActive()) fixPosition.Kill(false);
  fixPosition = {};
  wallHited = false;
  _target = nullptr;
  StopBox();
  SetState(UNITSTATE::IDLE);
}

}  // namespace game
