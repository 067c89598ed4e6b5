/*
 * Runs a leap at a single target as a chain of states: turn, crouch, jump along a curve, strike,
 * complete. IsAvailable does the search and stores the result in target, so it has to run before a
 * use; the sequence and the event listener both read that handle. Damage is not sent by the
 * sequence but by the listener, when a hit event arrives. Both endings clear the target and drop
 * the events.
 */
#include "game/skills/jump/JumpAndHitSkill.h"

#include "game/combat/CombatManager.h"
#include "game/combat/UnitDamageSender.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/states/CompleteSkill.h"
#include "game/skills/states/CurveJumpState.h"
#include "game/skills/states/PlayAnimation.h"
#include "game/skills/states/TurnToTarget.h"
#include "game/skills/targeting/TargetPositionProvider.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AnimatorEventsConfig.h"
#include "game/units/UnitUtility.h"

namespace game {

std::shared_ptr<IActiveSkill> JumpAndHitSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<JumpAndHitSkill>(unit, *this);
}

// Reads into a local record and moves it to out only once the whole record has been read, so a
// failure leaves out untouched. An absent or null member counts as success and keeps the defaults,
// while a value that is not an object fails.
bool JumpAndHitSkillModel::ReadJump(const engine::Json& node, std::string_view member, JumpData& out,
                                    engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(member);
  if (!value->is_object()) return reader.Fail("a jump record", value);
  using R = ActiveSkillModelRegistry;
  JumpData read;
  // The chain stops at the first member that fails, so the ones after it are not read.
  if (!R::ReadTrigger(*value, "jumpPrepareTrigger", read.jumpPrepareTrigger, reader) ||
      !R::ReadTrigger(*value, "jumpTrigger", read.jumpTrigger, reader) ||
      !R::ReadTrigger(*value, "jumpDamageTrigger", read.jumpDamageTrigger, reader) ||
      !R::ReadMember(*value, "damageAnimationTimeScale", read.damageAnimationTimeScale, reader) ||
      !R::ReadMember(*value, "jumpAceleration", read.jumpAceleration, reader) ||
      !R::ReadHit(*value, "strikeDamage", read.strikeDamage, reader) ||
      !R::ReadMember(*value, "jumpHeight", read.jumpHeight, reader) ||
      !R::ReadMember(*value, "jumpCurve", read.jumpCurve, reader) ||
      !R::ReadMember(*value, "jumpMaxHeightFunction", read.jumpMaxHeightFunction, reader))
    return false;
  out = std::move(read);
  return true;
}

std::shared_ptr<ActiveSkillModel> JumpAndHitSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<JumpAndHitSkillModel>();
  if (!ActiveSkillModelRegistry::ReadBaseFields(node, *model, reader) || !ReadJump(node, "jump", model->jump, reader))
    return nullptr;
  return model;
}

void JumpAndHitSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

JumpAndHitSkill::JumpAndHitSkill(AbstractUnit* unit, const JumpAndHitSkillModel& model)
    : AbstractActiveSkill(unit, model), skillStateMachine(unit) {}

bool JumpAndHitSkill::IsAvailable() {
  if (!AbstractActiveSkill::IsAvailable()) return false;
  // Made on first use: a unit's skills may be made before its combat hub.
  if (!_finder || !_finder->Combat())
    _finder = std::make_unique<TargetFinder>(CombatManager::Of(Unit()), Data().usageRange, false, true, true, false);
  // No search is made while the skill runs, so the sequence keeps the target it began with; the
  // answer then only tells whether that target still exists.
  if (Status() != SkillStatus::Running) target = _finder->Find();
  return target.Get() != nullptr;
}

void JumpAndHitSkill::OnUse() {
  SetState(UNITSTATE::ATTACK);
  // Subscribed before the sequence starts, so an early hit event is not missed.
  RegisterAnimatorEvents();
  StartSkillSequence();
}

engine::Routine JumpAndHitSkill::SkillSequence() { return Sequence(this); }

engine::Routine JumpAndHitSkill::Sequence(JumpAndHitSkill* skill) {
  AbstractUnit* hero = skill->Unit();
  AbstractUnit* victim = skill->target.Get();
  const JumpData& jump = skill->Data().jump;
  SkillStateMachine& states = skill->skillStateMachine;
  // Without a victim only the turn is skipped; the crouch and the strike still play.
  if (victim) {
    engine::Transform* at = &victim->transform();
    std::shared_ptr<game::TurnToTarget> turn = states.Enter<game::TurnToTarget>(at);
    // Enter may give null, so each state is awaited only if there is one. The shared pointer held
    // here keeps the state alive while its routine runs.
    if (turn) co_await turn->Play();
  }
  std::shared_ptr<PlayAnimation> crouch = states.Enter<PlayAnimation>(jump.jumpPrepareTrigger);
  if (crouch) co_await crouch->Play();
  // The target may have vanished during the turn or the crouch, so the handle is resolved again
  // instead of using victim. If it is gone, the leap is skipped and the strike plays on the spot.
  if (AbstractUnit* now = skill->target.Get(); now && hero) {
    auto provider = std::make_shared<TargetPositionProvider>(&now->transform());
    const float d = static_cast<float>(static_cast<int>(UnitUtility::DirToTarget(hero, now)));
    // Shifts the landing point back from the target, against the direction of the leap, by both
    // radii, so the two capsules meet side by side instead of overlapping. With radii 0.5 and 0.4,
    // a direction of 1 gives an x offset of -0.9 and a direction of -1 gives 0.9.
    provider->SetOffset({-(hero->CapsuleScaledRadius() + now->CapsuleScaledRadius()) * d, 0, 0});
    std::shared_ptr<ITargetPositionProvider> destination = provider;
    std::shared_ptr<CurveJumpState> leap = states.Enter<CurveJumpState>(jump, destination);
    if (leap) co_await leap->Play();
  }
  std::shared_ptr<PlayAnimation> strike = states.Enter<PlayAnimation>(jump.jumpDamageTrigger);
  if (strike) co_await strike->Play();
  IActiveSkill* self = skill;
  // Completion is the last state of the chain, entered through the state machine like the others,
  // and it is reached even when earlier states were skipped.
  states.Enter<CompleteSkill>(self);
}

void JumpAndHitSkill::AnimatorEventsListener(const std::string& eventName) {
  if (eventName != AnimatorEventsConfig::CHECK_FOR_HIT) return;
  AbstractUnit* victim = target.Get();
  CombatManager* hub = Combat();
  const DamageObjectPtr& strike = Data().jump.strikeDamage;
  if (!victim || !hub || !hub->DamageSender() || !strike) return;
  // The hit goes to the stored target alone, with no hit-area search, and each hit event sends it
  // once more.
  hub->DamageSender()->SendDamage(*ConstructDamage(*strike), {victim});
}

// Leaves the state machine by Exit, the normal way out, and hands the unit back in IDLE.
void JumpAndHitSkill::OnSkillComplete() {
  target = nullptr;
  skillStateMachine.Exit();
  SetState(UNITSTATE::IDLE);
  UnregisterAnimatorEvents();
}

// Sets no unit state, unlike completion, so a state brought on by the interruption is not
// overwritten with IDLE here.
void JumpAndHitSkill::OnInterrupt() {
  target = nullptr;
  skillStateMachine.Interrupt();
  UnregisterAnimatorEvents();
}

}  // namespace game
