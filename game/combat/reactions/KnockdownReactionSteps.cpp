/*
 * Gives the knockdown reactions one place to read and change a unit's parts. Each helper looks its
 * part up again on the call and keeps nothing between calls, so callers need no null checks of
 * their own. Queries fall back to a neutral answer when a part is missing, and changes are
 * skipped.
 */
#include "game/combat/reactions/KnockdownReactionSteps.h"

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Format.h"
#include "game/combat/CombatManager.h"
#include "game/core/IActiveSkill.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/combat/UnitReactionManager.h"
#include "game/combat/UnitReactionSettings.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/sound/GlobalAudioPlayer.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"

namespace game {

CombatManager* KnockdownReactionSteps::Hub(AbstractUnit* unit) {
  return CombatManager::Of(unit);
}

DamageObjectPtr KnockdownReactionSteps::LastHit(AbstractUnit* unit, ReactionType type) {
  CombatManager* hub = Hub(unit);
  if (hub && hub->LastHit.dmg) return hub->LastHit.dmg;
  engine::Debug::LogError(engine::Format("{0} reaction of {1}: the unit has no last hit, defaults used",
                                         ReactionTypeName(type), unit ? unit->gameObject().name() : "Unknown"));
  return std::make_shared<DamageObject>();
}

void KnockdownReactionSteps::Landed(AbstractUnit* unit) {
  if (!unit) return;
  if (AbstractUnitAnimator* animator = unit->UnitAnimator()) {
    animator->CamShake(LandingShake);
    animator->ShowDustEffectLand();
  }
  if (UnitStatsManager* stats = unit->StatsManager())
    if (!stats->sounds.bodyFall.Key.empty())
      GlobalAudioPlayer::PlaySFXAtPosition(stats->sounds.bodyFall, unit->transform().position());
}

bool KnockdownReactionSteps::IsDown(AbstractUnit* unit) {
  HealthSystem* health = unit ? unit->Health() : nullptr;
  // A unit without a health system counts as not down, so a missing part does not lead to a death.
  return health && health->CurrentHp() <= 0;
}

float KnockdownReactionSteps::WaitLimit(AbstractUnit* unit) {
  // The limit is on the concrete manager, hence the cast. A missing hub, a missing manager or one
  // of another type falls through to the configuration.
  if (CombatManager* hub = Hub(unit))
    if (auto* manager = dynamic_cast<UnitReactionManager*>(hub->ReactionManager()))
      return manager->Settings().knockdownWaitLimit;
  return ConfigData::GetOrDefault<UnitReactionSettings>().knockdownWaitLimit;
}

float KnockdownReactionSteps::ChangeableStat(AbstractUnit* unit, const std::string& name) {
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  return stats ? stats->ChangeableStats.GetStat(name) : 0.0f;
}

void KnockdownReactionSteps::SetState(AbstractUnit* unit, UNITSTATE state) {
  if (UnitState* s = unit ? unit->State() : nullptr) s->State(state);
}

UNITSTATE KnockdownReactionSteps::State(AbstractUnit* unit) {
  UnitState* s = unit ? unit->State() : nullptr;
  // IDLE is also the answer for a missing state, so it does not prove that the unit is idle.
  return s ? s->State() : UNITSTATE::IDLE;
}

void KnockdownReactionSteps::IdleUnlessDead(AbstractUnit* unit) {
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  // Either sign of death is enough: the stats may report it before the state is DEATH, or the
  // state may be DEATH on a unit without stats. Setting IDLE then would overwrite the death.
  if ((stats && stats->IsDead()) || State(unit) == UNITSTATE::DEATH) return;
  SetState(unit, UNITSTATE::IDLE);
}

void KnockdownReactionSteps::Kinematic(AbstractUnit* unit, bool value) {
  if (engine::Rigidbody* rb = unit ? unit->Rb() : nullptr) rb->isKinematic = value;
}

void KnockdownReactionSteps::ResetTrigger(AbstractUnit* unit, const std::string& trigger) {
  AbstractUnitAnimator* animator = unit ? unit->UnitAnimator() : nullptr;
  // The animator wrapper can exist without an underlying animator, so both are checked before the
  // trigger is cleared.
  if (engine::Animator* anim = animator ? animator->Anim() : nullptr) anim->ResetTrigger(trigger);
}

void KnockdownReactionSteps::InterruptActiveSkills(AbstractUnit* unit) {
  CombatManager* hub = Hub(unit);
  IActiveSkillsManager* skills = hub ? hub->ActiveSkills() : nullptr;
  if (!skills) return;
  // Entries of the list may be null and are passed over.
  for (IActiveSkill* skill : skills->ActiveSkills())
    if (skill) skill->Interrupt();
}

}  // namespace game
