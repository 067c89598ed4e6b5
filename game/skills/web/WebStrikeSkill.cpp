/*
 * Carries the hero along the web to the enemy and lands one blow. Strike is the outer routine: it
 * awaits Jump for the wind-up, flight and hit clip, then turns the hero back and passes control
 * on. The damage itself is sent from the animator event listener, which runs beside the routine,
 * so the events have to be registered before the routine starts. Both share the selected enemy and
 * the web, and look them up again at each use because either may be gone by then.
 */
#include "game/skills/web/WebStrikeSkill.h"

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/combat/CombatManager.h"
#include "game/combat/UnitDamageSender.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/targeting/TargetingGeometry.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/AnimatorEventsConfig.h"

namespace game {

namespace {

// A missing jump object leaves the model's defaults in place and counts as success; any other
// value that is not an object is an error.
bool ReadJump(const engine::Json& node, JumpData& jump, engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, "jump");
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember("jump");
  if (!value->is_object()) return reader.Fail("the jump object", value);
  return WebSkillModel::ReadTrigger(*value, "jumpPrepareTrigger", jump.jumpPrepareTrigger, reader) &&
         WebSkillModel::ReadTrigger(*value, "jumpTrigger", jump.jumpTrigger, reader) &&
         WebSkillModel::ReadTrigger(*value, "jumpDamageTrigger", jump.jumpDamageTrigger, reader) &&
         ActiveSkillModelRegistry::ReadMember(*value, "damageAnimationTimeScale", jump.damageAnimationTimeScale,
                                              reader) &&
         ActiveSkillModelRegistry::ReadMember(*value, "jumpAceleration", jump.jumpAceleration, reader) &&
         WebSkillModel::ReadHit(*value, "strikeDamage", jump.strikeDamage, reader) &&
         ActiveSkillModelRegistry::ReadMember(*value, "jumpHeight", jump.jumpHeight, reader) &&
         ActiveSkillModelRegistry::ReadMember(*value, "jumpCurve", jump.jumpCurve, reader) &&
         ActiveSkillModelRegistry::ReadMember(*value, "jumpMaxHeightFunction", jump.jumpMaxHeightFunction, reader);
}

}  // namespace

std::shared_ptr<IActiveSkill> WebStrikeSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<WebStrikeSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> WebStrikeSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto m = std::make_shared<WebStrikeSkillModel>();
  if (!ReadFields(node, *m, reader) || !ReadJump(node, m->jump, reader)) return nullptr;
  return m;
}

void WebStrikeSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

// Replaces the inherited test instead of extending it. A hero without a unit or movement counts as
// unavailable.
bool WebStrikeSkill::IsAvailable() {
  AbstractUnit* unit = Unit();
  AbstractMovement* movement = unit ? unit->Movement() : nullptr;
  return movement && IsInAttackState() && movement->IsOnGround() && NotEnemyInAir();
}

void WebStrikeSkill::OnUse() {
  RegisterAnimatorEvents();
  StartSkillSequence();
}

engine::Routine WebStrikeSkill::SkillSequence() { return Strike(this); }

// The routine works through the raw pointer, so the skill must outlive it. The queued skill is
// tried before SkillComplete because the ending clears nextSkill; completing first would lose it.
// IDLE is set only when no queued skill took over, so that skill's own state is not overwritten.
engine::Routine WebStrikeSkill::Strike(WebStrikeSkill* self) {
  co_await Jump(self);
  co_await self->TurnToCurrentDirection(self->Data().returnToNormalRotationDuration);
  if (!self->TryStartNextSkill()) self->SetState(UNITSTATE::IDLE);
  self->SkillComplete();
}

engine::Routine WebStrikeSkill::Jump(WebStrikeSkill* self) {
  const JumpData& jump = self->Data().jump;
  co_await self->StartTrigger(jump.jumpPrepareTrigger);
  // The web may already be gone after the wind-up, in which case the flight goes on without it.
  if (RopeWebRenderer* held = self->web.Get()) {
    held->SetTypeRuntime(WebType::Soft);
    self->RemovingWebRope();
  }
  AbstractUnit* unit = self->Unit();
  AbstractUnitAnimator* animator = self->UnitAnimator();
  float flight = animator ? animator->SetTrigger(jump.jumpTrigger) : 0;
  // Looked up after the wind-up, not before it, so the flight aims at where the enemy stands now.
  AbstractUnit* enemy = self->selectedEnemy.Get();
  if (unit && enemy) {
    engine::Transform& body = unit->transform();
    const float facing = TargetingGeometry::Facing(unit);
    // Stops the hero short by both radii so the two bodies touch without overlapping. With facing
    // 1, the enemy at x 10 and radii 0.5 and 0.4, he lands at x 9.1; with facing -1, at 10.9.
    const engine::Vector3 destination =
        enemy->transform().position() -
        engine::Vector3(facing, 0, 0) * (unit->CapsuleScaledRadius() + enemy->CapsuleScaledRadius());
    // The distance is taken before the tweens start. With jumpHeight 2 and a curve value of 0.5 at
    // that distance, the height is 1.
    const float height = jump.jumpHeight * jump.jumpMaxHeightFunction.Evaluate((destination - body.position()).Magnitude());
    // Not killed when the strike is interrupted: the hero lands where the flight takes him.
    engine::Sequence::Create()
        .Join(engine::Tweens::MoveX(body, destination.x, flight).SetEase(jump.jumpAceleration))
        .Join(engine::Tweens::MoveZ(body, destination.z, flight).SetEase(jump.jumpAceleration))
        .Join(engine::Tweens::MoveY(body, body.position().y + height, flight).SetEase(jump.jumpCurve))
        .SetLink(&unit->gameObject());
  } else {
    engine::Debug::LogError("WebStrikeSkill: selectedEnemy is null");
    flight = 1;
  }
  // The same duration as the tweens, so the strike clip starts as the hero arrives.
  co_await engine::Seconds(flight);
  // The fade is not awaited; the strike clip is triggered in the same step.
  self->RemoveWebMeshDuringTime(0.1f);
  self->RemovingWebRope(true, true);
  const float strike = animator ? animator->SetTrigger(jump.jumpDamageTrigger) : 0;
  // The scale changes only how long the routine waits, not the clip's speed here: a 0.8 s clip
  // with scale 0.5 holds it for 0.4 s.
  co_await engine::Seconds(strike * jump.damageAnimationTimeScale);
}

// The hit goes to the selected enemy without a distance test, so its timing rests on where the
// event sits in the clip.
void WebStrikeSkill::AnimatorEventsListener(const std::string& eventName) {
  if (eventName != AnimatorEventsConfig::CHECK_FOR_HIT) return;
  AbstractUnit* enemy = selectedEnemy.Get();
  CombatManager* hub = Combat();
  if (!enemy || !hub || !hub->DamageSender() || !Data().jump.strikeDamage) return;
  DamageObjectPtr hit = ConstructDamage(*Data().jump.strikeDamage);
  hub->DamageSender()->SendDamage(*hit, {enemy});
}

// Runs for both completion and interruption, so an interrupted strike also drops its web, its
// event listener and its queued skill.
void WebStrikeSkill::AttackEnded() {
  RemovingWebRope();
  UnregisterAnimatorEvents();
  nextSkill = nullptr;
}

}  // namespace game
