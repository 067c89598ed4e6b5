/*
 * Reads the flip strike's content and plays its chain of turn, shot, pull, leap and strike.
 * Sequence only paces the animations; the damage comes from animation events through
 * OnAnimationEvent and from the delayed WebImpact. Both build their hits with WebHit and send them
 * to the victim chosen at the start of the use.
 */
#include "game/skills/fatality/WebFlipStrikeSkill.h"

#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/melee/AttackSkillModel.h"
#include "game/skills/states/CompleteSkill.h"
#include "game/skills/states/PlayAnimation.h"
#include "game/skills/states/TurnToTarget.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AnimatorEventsConfig.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitStatsManager.h"

namespace game {

std::shared_ptr<IActiveSkill> WebFlipStrikeSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<WebFlipStrikeSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> WebFlipStrikeSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<WebFlipStrikeSkillModel>();
  // Member names are matched as written, capitals included. The first failure returns null, so a
  // half-filled model never reaches the caller.
  if (!ReadWebFields(node, *model, reader) || !ReadTrigger(node, "ShootAnimation", model->ShootAnimation, reader) ||
      !ReadTrigger(node, "PoolAnimation", model->PoolAnimation, reader) ||
      !ReadJump(node, "JumpAnimation", model->JumpAnimation, reader) ||
      !ReadTrigger(node, "EndAnimation", model->EndAnimation, reader) ||
      !AttackSkillModel::ReadHit(node, "strikeDamage", model->strikeDamage, reader) ||
      !AttackSkillModel::ReadHit(node, "launchDamage", model->launchDamage, reader))
    return nullptr;
  return model;
}

void WebFlipStrikeSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

bool WebFlipStrikeSkill::IsAvailable() {
  if (!WebFatalitySkill::IsAvailable()) return false;
  AbstractUnit* target = FoundTarget();
  if (!target) return false;
  UnitStatsManager* stats = target->StatsManager();
  // A target without stats is refused, and a value of 0 or below passes while 1 does not.
  return stats && stats->ChangeableStats.GetStat(StatsUtility::INVULNERABLE) <= 0;
}

// A state that Enter does not give is skipped, and the chain still goes on to CompleteSkill, so
// the use comes to its end.
engine::Routine WebFlipStrikeSkill::Sequence(WebFlipStrikeSkill* skill) {
  const WebFlipStrikeSkillModel& model = skill->Flip();
  SkillStateMachine& states = skill->_stateMachine;
  AbstractUnit* victim = skill->SelectedEnemy();
  if (auto turn = states.Enter<game::TurnToTarget>(victim ? &victim->transform() : nullptr)) co_await turn->Play();
  if (auto shoot = states.Enter<PlayAnimation>(model.ShootAnimation)) co_await shoot->Play();
  if (auto pull = states.Enter<PlayAnimation>(model.PoolAnimation)) co_await pull->Play();
  // The victim is fetched again because it may have moved or gone during the awaited animations.
  // With radii 0.5 and 0.4, a victim at x 10 and facing 1, the leap ends at x 9.1.
  const JumpAnimationSettings jump = skill->JumpBeside(model.JumpAnimation, skill->SelectedEnemy(), 0, 0);
  if (auto leap = states.Enter<JumpAnimation>(jump)) co_await leap->Play();
  if (auto strike = states.Enter<PlayAnimation>(model.EndAnimation)) co_await strike->Play();
  states.Enter<CompleteSkill>(static_cast<IActiveSkill*>(skill));
}

DamageObjectPtr WebFlipStrikeSkill::WebHit(const DamageObject& hit) {
  // The flags go on the constructed hit, because the model's own hit is shared by the units using
  // that model.
  DamageObjectPtr web = ConstructDamage(hit);
  web->overridedData.disableControlDistance = true;
  web->overridedData.disableAutoRotation = true;
  web->overridedData.disableDeath = true;
  web->isPartOfWholeHit = true;
  return web;
}

void WebFlipStrikeSkill::OnAnimationEvent(const std::string& eventName) {
  if (eventName != AnimatorEventsConfig::CHECK_FOR_HIT) return;
  DamageObjectPtr hit;
  // Counted before SendToVictim looks for the victim, so an event with nobody left to hit still
  // advances the number. Three events in one use send strike, launch, launch.
  if (++_hitNumber == 1) {
    hit = WebHit(*Flip().strikeDamage);
  } else {
    hit = WebHit(*Flip().launchDamage);
    hit->overridedData.reaction = ReactionType::HitAndStandUp;
  }
  SendToVictim(hit);
}

// The parameter is unused because both helpers take the victim from _selectedEnemy, which Impact
// has just checked.
void WebFlipStrikeSkill::WebImpact(AbstractUnit*) {
  SetVictimState(UNITSTATE::HIT);
  DamageObjectPtr web = WebHit(*Flip().webImpactDamage);
  // Has to follow WebHit, which switches this flag on.
  web->overridedData.disableAutoRotation = false;
  web->overridedData.duration = 4;
  SendToVictim(web);
}

}  // namespace game
