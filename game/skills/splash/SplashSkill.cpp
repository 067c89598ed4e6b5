/*
 * Plays one animation and turns its hit event into an area hit. OnUse starts a sequence that waits
 * for the animation, and the hit goes out from the event listener during that wait. Completion and
 * interruption both pass through SplashEnded, so either way the skill gives back the same things.
 */
#include "game/skills/splash/SplashSkill.h"

#include "game/combat/CombatManager.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/states/PlayAnimation.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/AnimatorEventsConfig.h"

namespace game {

std::shared_ptr<IActiveSkill> SplashSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<SplashSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> SplashSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<SplashSkillModel>();
  using R = ActiveSkillModelRegistry;
  // The checks stop at the first member that fails to read, and the half-filled model is dropped
  // with the nullptr.
  if (!R::ReadBaseFields(node, *model, reader) || !R::ReadMember(node, "isInvulnerable", model->isInvulnerable, reader) ||
      !R::ReadHit(node, "splashAttack", model->splashAttack, reader) ||
      !R::ReadMember(node, "splashEffectUnderFeet", model->splashEffectUnderFeet, reader))
    return nullptr;
  return model;
}

void SplashSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

void SplashSkill::OnUse() {
  // Subscribed before the sequence starts, so that a hit event early in the animation still finds
  // its listener.
  RegisterAnimatorEvents();
  StartSkillSequence();
}

engine::Routine SplashSkill::SkillSequence() { return Sequence(this); }

engine::Routine SplashSkill::Sequence(SplashSkill* skill) {
  if (skill->Data().isInvulnerable) skill->MadeInvulnerable();
  // A model without a hit plays with a default trigger, and the listener then ignores the hit
  // event.
  const AnimatorTriggerInfo trigger = skill->Data().splashAttack ? skill->Data().splashAttack->attackTrigger
                                                                 : AnimatorTriggerInfo();
  std::shared_ptr<PlayAnimation> play = skill->_stateMachine.Enter<PlayAnimation>(trigger);
  if (play) co_await play->Play();
  skill->SkillComplete();
}

void SplashSkill::AnimatorEventsListener(const std::string& eventName) {
  if (eventName != AnimatorEventsConfig::CHECK_FOR_HIT || !Data().splashAttack) return;
  // The effect needs an animator and a name, but the hit goes out without either.
  AbstractUnitAnimator* animator = UnitAnimator();
  if (animator && !Data().splashEffectUnderFeet.empty())
    animator->ShowEffect(Data().splashEffectUnderFeet, animator->FootPosition());
  if (CombatManager* hub = Combat()) hub->CheckForHit(*Data().splashAttack);
}

void SplashSkill::SplashEnded() {
  MadeNonInvulnerable();
  UnregisterAnimatorEvents();
  SetState(UNITSTATE::IDLE);
}

void SplashSkill::OnSkillComplete() {
  _stateMachine.Exit();
  SplashEnded();
}

void SplashSkill::OnInterrupt() {
  _stateMachine.Interrupt();
  SplashEnded();
}

}  // namespace game
