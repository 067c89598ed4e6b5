/*
 * Plays a single uppercut clip and, at the clip's hit event, throws the nearest living enemy in
 * reach into the air, with an optional shock wave around the hero. The routine in Launch only
 * plays the clip and completes the skill; damage comes from the animator event that arrives
 * meanwhile. Candidates serves both the availability test and the hit, so facing, distance and
 * knock-down are judged afresh when the blow lands, and an enemy that moved away by then is not
 * hit.
 */
#include "game/skills/air/AirLauncherSkill.h"

#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/UnitDamageSender.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/melee/BonusAttack.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AnimatorEventsConfig.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {

// A unit without a state object counts as IDLE, so it can still be launched.
bool IsKnockedDown(AbstractUnit* unit) {
  UnitState* state = unit->State();
  const UNITSTATE s = state ? state->State() : UNITSTATE::IDLE;
  return s == UNITSTATE::KNOCKDOWN || s == UNITSTATE::KNOCKDOWNGROUNDED || s == UNITSTATE::GROUNDHIT;
}

// A missing hub, reaction manager or reaction gives false, so such an enemy stays open to the
// bonus hit.
bool IsLaunched(AbstractUnit* unit) {
  CombatManager* hub = CombatManager::Of(unit);
  IUnitReactionManager* reactions = hub ? hub->ReactionManager() : nullptr;
  IUnitReaction* launch = reactions ? reactions->GetReaction(ReactionType::AirLaunch) : nullptr;
  return launch && launch->Status() == SkillStatus::Running;
}

}  // namespace

std::shared_ptr<IActiveSkill> AirLauncherSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<AirLauncherSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> AirLauncherSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<AirLauncherSkillModel>();
  // The reads stop at the first failure, and the half-filled model is then dropped for a null
  // result.
  if (!ActiveSkillModelRegistry::ReadBaseFields(node, *model, reader) ||
      !ActiveSkillModelRegistry::ReadCombo(node, "airLaunchCombo", model->combo, reader) ||
      !BonusAttack::ReadFields(node, reader, model->bonusAttackRadius, model->bonusAttack, model->bonusEffectUnderFeet))
    return nullptr;
  return model;
}

void AirLauncherSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

std::vector<AbstractUnit*> AirLauncherSkill::Candidates(bool aliveOnly) {
  AbstractUnit* unit = Unit();
  CombatManager* hub = Combat();
  std::vector<AbstractUnit*> out;
  if (!unit || !hub) return out;
  const engine::Vector2 range = Model().usageRange;
  for (AbstractUnit* enemy : hub->EnemyAround()) {
    if (!enemy || enemy == unit || !UnitUtility::IsFacingToTarget(unit, enemy->transform())) continue;
    const float distance = UnitUtility::DistanceToUnit(unit, enemy);
    // With a usageRange of (0.5, 2), an enemy at exactly 2 passes and one at 2.1 is left out.
    if (distance < range.x || distance > range.y || IsKnockedDown(enemy)) continue;
    UnitStatsManager* stats = enemy->StatsManager();
    // An enemy without a stats manager is kept as if alive.
    if (aliveOnly && stats && !stats->IsAlive()) continue;
    out.push_back(enemy);
  }
  return out;
}

bool AirLauncherSkill::IsAvailable() {
  return AbstractActiveSkill::IsAvailable() && !Candidates(false).empty();
}

engine::Routine AirLauncherSkill::SkillSequence() { return Launch(this); }

engine::Routine AirLauncherSkill::Launch(AirLauncherSkill* skill) {
  // The trigger is held by value in the coroutine, so it lasts through the wait below.
  const AnimatorTriggerInfo trigger = skill->AttackAt(0).attackTrigger;
  co_await skill->StartTrigger(trigger);
  skill->SkillComplete();
}

void AirLauncherSkill::AnimatorEventsListener(const std::string& eventName) {
  if (eventName == AnimatorEventsConfig::CHECK_FOR_HIT) SendDamage();
}

void AirLauncherSkill::SendDamage() {
  if (!IsAttackPrepared()) return;
  AbstractUnit* unit = Unit();
  CombatManager* hub = Combat();
  if (!unit || !hub) return;
  AbstractUnit* target = nullptr;
  float nearest = 0;
  for (AbstractUnit* candidate : Candidates(true)) {
    const float distance = UnitUtility::DistanceToUnit(unit, candidate);
    // The strict comparison keeps the first of equals: distances 2, 1.5, 1.5 choose the second
    // enemy.
    if (!target || distance < nearest) {
      target = candidate;
      nearest = distance;
    }
  }
  if (target) {
    DamageObjectPtr hit = ConstructDamage(AttackAt(0));
    hit->data.trueStrike = true;
    hit->data.knockDown = true;
    hit->overridedData.isLast = true;
    hit->isPartOfWholeHit = true;
    hit->overridedData.reaction = ReactionType::AirLaunch;
    if (AbstractMovement* movement = unit->Movement()) hit->overridedData.direction = movement->Direction();
    if (UnitDamageSender* sender = hub->DamageSender()) sender->SendDamage(*hit, {target});
  }
  // This part does not depend on a target: the shock wave goes out even when nobody was launched.
  if (!BonusAttack::IsOn(unit) || !_launcher->bonusAttack) return;
  DamageObjectPtr bonus = ConstructDamage(*_launcher->bonusAttack);
  bonus->data.trueStrike = true;
  bonus->overridedData.isLast = true;
  // The launching hit must be sent before this, because the filter recognises the launched enemy
  // by its running AirLaunch reaction.
  BonusAttack::Send(unit, bonus, _launcher->bonusAttackRadius, _launcher->bonusEffectUnderFeet,
                    [](AbstractUnit* enemy) { return !IsLaunched(enemy); });
}

void AirLauncherSkill::OnSkillComplete() {
  // The events are dropped before a queued skill can start, so this skill no longer listens during
  // the next one's clip.
  AttackEnded();
  if (TryStartNextSkill()) return;
  AbstractUnit* unit = Unit();
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  // A dead unit keeps its state instead of being put back to IDLE; one without a stats manager is
  // treated as alive.
  if (!stats || stats->IsAlive()) SetState(UNITSTATE::IDLE);
}

}  // namespace game
