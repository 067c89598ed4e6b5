/*
 * Runs the jump as one coroutine, Sequence, through take-off, flight and landing, and supplies the
 * model's reading and registration. The movement in the air is handed to the unit's
 * MagicJumpController, while the sequence keeps its own clock and turns the unit. Damage does not
 * come from the sequence but from the animator event handled in AnimatorEventsListener. Completion
 * and interruption both go through ResetSkill, which undoes what the sequence changed on the unit.
 */
#include "game/skills/magic/MagicJumpSkill.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/combat/CombatManager.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/magic/MagicJumpController.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/AnimatorEventsConfig.h"
#include "game/units/SimpleBlobShadow.h"
#include "game/units/UnitAnimatorPreset.h"

namespace game {

std::shared_ptr<IActiveSkill> MagicJumpSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<MagicJumpSkill>(unit, *this);
}

// The reads are chained, so the first one that fails stops the rest and yields null; a half-filled
// model is never returned.
std::shared_ptr<ActiveSkillModel> MagicJumpSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<MagicJumpSkillModel>();
  using R = ActiveSkillModelRegistry;
  if (!R::ReadBaseFields(node, *model, reader) || !R::ReadMember(node, "maxHeight", model->maxHeight, reader) ||
      !R::ReadMember(node, "heightCurve", model->heightCurve, reader) ||
      !R::ReadTrigger(node, "jumpBeginAnimation", model->jumpBeginAnimation, reader) ||
      !R::ReadTrigger(node, "flyAnimation", model->flyAnimation, reader) ||
      !R::ReadTrigger(node, "landAnimation", model->landAnimation, reader) ||
      !R::ReadHit(node, "landAttack", model->landAttack, reader) ||
      !R::ReadMember(node, "aimScale", model->aimScale, reader) ||
      !R::ReadMember(node, "aimColor", model->aimColor, reader) ||
      !R::ReadMember(node, "landEffect", model->landEffect, reader))
    return nullptr;
  return model;
}

void MagicJumpSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

MagicJumpController* MagicJumpSkill::Controller() {
  AbstractUnit* unit = Unit();
  if (!unit) return nullptr;
  MagicJumpController* controller = unit->gameObject().GetComponent<MagicJumpController>();
  return controller ? controller : unit->gameObject().AddComponent<MagicJumpController>();
}

void MagicJumpSkill::OnUse() {
  RegisterAnimatorEvents();
  StartSkillSequence();
}

// Repeated during the flight because the unit or the target may pass the other along x. A target
// at x 10 and a unit at 4 give DIRECTION::Left; equal x gives Right.
void MagicJumpSkill::FaceTarget() {
  AbstractUnit* unit = Unit();
  engine::GameObject* target = _target.Get();
  AbstractMovement* movement = unit ? unit->Movement() : nullptr;
  if (!target || !movement) return;
  const bool ahead = target->transform().position().x > unit->transform().position().x;
  movement->SetDirection(ahead ? DIRECTION::Left : DIRECTION::Right);
}

// Root motion and gravity would pull against the controller, which places the body itself, so they
// are switched together with the shadow. Calling it twice with the same value changes nothing
// further, which ResetSkill relies on after a normal landing.
void MagicJumpSkill::ShowBody(bool grounded) {
  AbstractUnit* unit = Unit();
  if (!unit) return;
  if (AbstractMovement* movement = unit->Movement()) {
    movement->rootMotionDisabled = !grounded;
    movement->Gravity(grounded);
  }
  if (SimpleBlobShadow* shadow = unit->Shadow()) shadow->gameObject().SetActive(grounded);
}

engine::Routine MagicJumpSkill::SkillSequence() { return Sequence(this); }

engine::Routine MagicJumpSkill::Sequence(MagicJumpSkill* skill) {
  AbstractUnit* unit = skill->Unit();
  const MagicJumpSkillModel& model = skill->Data();
  if (!unit) co_return;
  // Take-off.
  skill->SetState(UNITSTATE::ATTACK);
  skill->MadeInvulnerable();
  engine::Transform* target = unit->Target();
  skill->_target = target ? &target->gameObject() : nullptr;
  if (AbstractMovement* movement = unit->Movement(); movement && target) movement->LookAtTarget(target, true);
  co_await skill->StartTrigger(model.jumpBeginAnimation);

  // Flight.
  skill->ShowBody(false);
  const UnitAnimatorPreset* preset = skill->AnimationsPreset();
  // Without a preset the flight time is 0, so the facing loop below is skipped and the landing
  // follows directly.
  const float flyTime = preset ? preset->GetDuration(model.flyAnimation) : 0.0f;
  if (MagicJumpController* controller = skill->Controller()) {
    // Read again through the reference, because the target may have been destroyed during the
    // take-off wait and the raw pointer from before it could dangle. In that case the unit jumps
    // in place.
    engine::GameObject* aimAt = skill->_target.Get();
    if (aimAt) {
      // Down at capsule contact on the unit's own side: a landing on the target's own spot
      // would leave the two inside each other, where neither faces the other to strike.
      AbstractUnit* targetUnit = aimAt->GetComponent<AbstractUnit>();
      // With radii 0.5 and 0.7 the offset is 1.2. The controller mirrors it toward the unit, so a
      // standing target at x 10 approached from smaller x gives a landing at 8.8.
      const float contact = unit->CapsuleScaledRadius() + (targetUnit ? targetUnit->CapsuleScaledRadius() : 0.0f);
      controller->Jump(&aimAt->transform(), {contact, 0, 0}, model, flyTime);
    } else {
      controller->JumpInPlace(model.heightCurve, flyTime, model.maxHeight, unit->transform().position());
    }
  }
  if (AbstractUnitAnimator* animator = skill->UnitAnimator()) animator->SetTrigger(model.flyAnimation);
  // The skill counts the time itself and does not ask the controller whether it has landed; both
  // add up the same frame times against flyTime.
  for (float t = 0; t < flyTime; t += engine::Time::deltaTime()) {
    skill->FaceTarget();
    co_await engine::NextFrame{};
  }

  // Landing.
  if (AbstractUnitAnimator* animator = skill->UnitAnimator()) {
    if (!model.landEffect.empty()) animator->ShowEffect(model.landEffect, animator->FootPosition());
    skill->ShowBody(true);
    animator->ShowDustEffectLand();
  } else {
    skill->ShowBody(true);
  }
  co_await skill->StartTrigger(model.landAnimation);
  skill->SkillComplete();
}

void MagicJumpSkill::AnimatorEventsListener(const std::string& eventName) {
  if (eventName != AnimatorEventsConfig::CHECK_FOR_HIT || !Data().landAttack) return;
  if (CombatManager* hub = Combat()) hub->CheckForHit(*ConstructDamage(*Data().landAttack));
}

// An interruption can come in mid-air, so the body is put back to its grounded settings here
// whatever phase was reached. The controller is not stopped.
void MagicJumpSkill::ResetSkill() {
  MadeNonInvulnerable();
  UnregisterAnimatorEvents();
  ShowBody(true);
  _target = nullptr;
  SetState(UNITSTATE::IDLE);
}

}  // namespace game
