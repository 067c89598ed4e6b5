/*
 * Performs a scripted finishing move: turn to the victim, prepare, leap beside it, strike, land,
 * stand up, complete. Each step is a state entered on the skill's one state machine and awaited
 * before the next, so their order in the routine is the order on screen. A separate handler deals
 * the damage of the web hit.
 */
#include "game/skills/fatality/KneeFinishSkill.h"

#include "game/combat/CombatManager.h"
#include "game/combat/reactions/TweenedLandReactionData.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/melee/AttackSkillModel.h"
#include "game/skills/states/CompleteSkill.h"
#include "game/skills/states/DamageAnimation.h"
#include "game/skills/states/PlayAnimation.h"
#include "game/skills/states/ReactionState.h"
#include "game/skills/states/TurnToTarget.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitStatsManager.h"

namespace game {

std::shared_ptr<IActiveSkill> KneeFinishSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<KneeFinishSkill>(unit, *this);
}

// The checks are chained with ||, so reading stops at the first member that fails and no half-read
// model is returned.
std::shared_ptr<ActiveSkillModel> KneeFinishSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<KneeFinishSkillModel>();
  if (!ReadWebFields(node, *model, reader) || !AttackSkillModel::ReadHit(node, "mainDamage", model->mainDamage, reader) ||
      !ReadTrigger(node, "prepareAnimation", model->prepareAnimation, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "jumpOffset", model->jumpOffset, reader) ||
      !ReadJump(node, "jumpAnimation", model->jumpAnimation, reader) ||
      !ReadTrigger(node, "attackAnimation", model->attackAnimation, reader) ||
      !ReadTrigger(node, "landAnimation", model->landAnimation, reader) ||
      !ReadTrigger(node, "landCompleteAnimation", model->landCompleteAnimation, reader))
    return nullptr;
  return model;
}

void KneeFinishSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

// A step whose state cannot be entered is skipped and the sequence goes on, so it still reaches
// CompleteSkill. The routine keeps references into the skill and its model, and both must outlive
// it.
engine::Routine KneeFinishSkill::Sequence(KneeFinishSkill* skill) {
  const KneeFinishSkillModel& model = skill->Knee();
  SkillStateMachine& states = skill->_stateMachine;
  AbstractUnit* victim = skill->SelectedEnemy();
  if (auto turn = states.Enter<game::TurnToTarget>(victim ? &victim->transform() : nullptr)) co_await turn->Play();
  if (auto prepare = states.Enter<PlayAnimation>(model.prepareAnimation)) co_await prepare->Play();

  // Fetched again because the awaited steps may have taken many frames and the selection can
  // differ by now.
  victim = skill->SelectedEnemy();
  // Height to leap to: the offset plus the victim's head, so an offset of 0.5 and a head at 1.7
  // give 2.2. Without a victim, animator or head bone the offset alone is used.
  float headY = model.jumpOffset.y;
  if (AbstractUnitAnimator* animator = victim ? victim->UnitAnimator() : nullptr)
    if (engine::Transform* head = animator->GetBone(HumanBodyBones::Head)) headY += head->position().y;
  const JumpAnimationSettings jump = skill->JumpBeside(model.jumpAnimation, victim, model.jumpOffset.x, headY);
  if (auto leap = states.Enter<JumpAnimation>(jump)) co_await leap->Play();

  DamageObjectPtr strike = skill->ConstructDamage(*model.mainDamage);
  // The overrides must be in place before the strike is handed to DamageAnimation. They apply to
  // this hit rather than to the model, and finalState names STANDUP as the state that follows the
  // knockdown.
  strike->overridedData.disableDeath = true;
  strike->overridedData.disableAutoRotation = true;
  strike->overridedData.reaction = ReactionType::HitKnockdown;
  strike->finalState = UNITSTATE::STANDUP;
  if (auto attack = states.Enter<DamageAnimation>(
          DamageAnimationSettings(skill->SelectedEnemy(), strike, model.attackAnimation)))
    co_await attack->Play();

  AbstractUnit* unit = skill->Unit();
  CombatManager* hub = skill->Combat();
  IUnitReactionManager* reactions = hub ? hub->ReactionManager() : nullptr;
  if (reactions && unit) {
    // Started before it is looked up, so that the state below waits on a landing already
    // requested. It is given the unit's height at this moment, after the leap and strike. With no
    // reaction manager the landing is left out.
    reactions->TryStart({std::make_shared<TweenedLandReactionData>(model.landAnimation, unit->transform().position().y)});
    if (auto land = states.Enter<ReactionState>(reactions->GetReaction(ReactionType::TweedLand))) co_await land->Play();
  }
  if (auto stand = states.Enter<PlayAnimation>(model.landCompleteAnimation)) co_await stand->Play();
  // Comes last, since it ends the skill; steps added to the move belong above it.
  states.Enter<CompleteSkill>(static_cast<IActiveSkill*>(skill));
}

// An INVULNERABLE stat above 0 stops everything here, the HIT state as well as the damage; a
// victim without a stats manager counts as vulnerable. The victim itself must not be null.
void KneeFinishSkill::WebImpact(AbstractUnit* victim) {
  UnitStatsManager* stats = victim->StatsManager();
  if (stats && stats->ChangeableStats.GetStat(StatsUtility::INVULNERABLE) > 0) return;
  SetVictimState(UNITSTATE::HIT);
  DamageObjectPtr web = ConstructDamage(*Knee().webImpactDamage);
  web->overridedData.disableControlDistance = true;
  web->overridedData.duration = 4;
  web->finalState = UNITSTATE::STANDUP;
  SendToVictim(web);
}

}  // namespace game
