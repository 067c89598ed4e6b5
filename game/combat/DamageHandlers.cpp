/*
 * Carries out what one hit does to its victim, step by step: effects and records first, then
 * interruption, counter, evade and block, then health, then the victim's reaction. A conditional
 * step ends the chain by returning false; a linear step does its work and lets the chain go on.
 * The steps share two things: the hit description and the arguments of this run. InterruptHandler
 * writes args.interruptAttack and may set disableReactions on the hit, and the later steps decide
 * by these, so it has to run before them.
 */
#include "game/combat/DamageHandlers.h"

#include <algorithm>
#include <array>
#include <exception>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/text/Format.h"
#include "game/combat/CombatManager.h"
#include "game/combat/CombatRolls.h"
#include "game/combat/ICounterAttacksManager.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/UnitReactionSettings.h"
#include "game/combat/reactions/WebDisableReactionData.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/sound/GlobalAudioPlayer.h"
#include "game/foundation/config/Settings.h"
#include "game/foundation/utility/StyledText.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/ResourcesStatistic.h"
#include "game/meta/UnitResourcesList.h"
#include "game/services/AnalyticsErrorReport.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/HealthSystem.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {

// The types of the unit's running reactions, taken before any is interrupted (an interrupt
// may start another), held in place: every hit asks.
class RunningReactions {
 public:
  // Copies only types, skipping empty entries and reactions that are not running. The array holds
  // 32 types, and running ones beyond that are not taken.
  explicit RunningReactions(const IUnitReactionManager& reactions) {
    for (const auto& [type, reaction] : reactions.Reactions())
      if (reaction && reaction->Status() == SkillStatus::Running && _count < _types.size()) _types[_count++] = type;
  }
  // begin and end let a range-for walk the copy. end stops after the filled entries, so the
  // default values behind them are never visited.
  const ReactionType* begin() const { return _types.data(); }
  const ReactionType* end() const { return _types.data() + _count; }

 private:
  std::array<ReactionType, 32> _types{};
  std::size_t _count = 0;
};

// Null when the unit has no hub, so callers check the result before use.
IUnitReactionManager* ReactionsOf(AbstractUnit* unit) {
  CombatManager* hub = CombatManager::Of(unit);
  return hub ? hub->ReactionManager() : nullptr;
}

// A unit without a health part counts as having 0 HP, so tests for "above 0" fail for it.
float CurrentHp(AbstractUnit* unit) {
  HealthSystem* health = unit ? unit->Health() : nullptr;
  return health ? health->CurrentHp() : 0.0f;
}

bool TakeDamageOnly(AbstractUnit* unit) {
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  return stats && stats->TakeDamageOnly();
}

bool IsKnockDowned(AbstractUnit* unit) {
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  return stats && stats->IsKnockDowned();
}

// Without a state part the answer is IDLE, which matches neither DEFEND nor the lying states
// tested below.
UNITSTATE StateOf(AbstractUnit* unit) {
  UnitState* state = unit ? unit->State() : nullptr;
  return state ? state->State() : UNITSTATE::IDLE;
}

// A missing stats part gives 0, and a chance of 0 cannot beat a roll of 0 to 99.
float ChangeableStat(AbstractUnit* unit, const std::string& name) {
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  return stats ? stats->ChangeableStats.GetStat(name) : 0.0f;
}

bool IsPlayer(AbstractUnit* unit) { return unit && unit->unitType == UnitType::Player; }

bool IsFacing(AbstractUnit* unit, AbstractUnit* target) {
  return unit && target && UnitUtility::IsFacingToTarget(unit, target->transform());
}

const char* DirectionName(DIRECTION direction) {
  switch (direction) {
    case DIRECTION::Right: return "Right";
    case DIRECTION::Left: return "Left";
    case DIRECTION::Up: return "Up";
    case DIRECTION::Down: return "Down";
  }
  return "0";
}

std::string NameOf(AbstractUnit* unit) { return unit ? unit->gameObject().name() : "null"; }

}  // namespace

// ---- 1: can take damage ------------------------------------------------------------------

bool CanTakeDamageHandler::NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) {
  AbstractUnit* unit = Unit();
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  AbstractUnit* inflictor = receivedDamage ? receivedDamage->Inflictor() : nullptr;
  // The pointer tests stand first because the later conditions read through them. The 0 HP
  // alternative matters for an enemy that EnemyHit left alive at 0: it can still be hit, and so
  // finished off, outside its HitableStates.
  const bool canTake = unit && stats && receivedDamage && !stats->IsDead() &&
                       (unit->IsInState(unit->HitableStates) || stats->CurrentHP() <= 0) && inflictor &&
                       inflictor->unitType != unit->unitType && inflictor != unit &&
                       (!stats->IsKnockDowned() || receivedDamage->data.isGroundAttack) &&
                       (stats->ChangeableStats.GetStat(StatsUtility::INVULNERABLE) <= 0 ||
                        IsFatality(receivedDamage->skillInvoker));
  if (canTake) {
    if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->HandleAction("move");
    return true;
  }
  if (args.logging)
    args.logs += engine::Format("Unit {2} state {0}, attack isGrounded {1}\n", UnitStateName(StateOf(unit)),
                                receivedDamage && receivedDamage->data.isGroundAttack,
                                unit ? unit->gameObject().name() : std::string("Unknown"));
  return false;
}

// ---- 2: slow motion ------------------------------------------------------------------------

SlowMotionEffectHandler::SlowMotionEffectHandler(AbstractUnit* unit)
    : SlowMotionEffectHandler(unit, ConfigData::GetOrDefault<Settings>().slowMotionDuration) {}

void SlowMotionEffectHandler::ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments&) {
  AbstractUnit* unit = Unit();
  if (!unit || !receivedDamage || !receivedDamage->effects.slowMotion) return;
  AbstractUnitAnimator* animator = unit->UnitAnimator();
  if (!animator) return;
  const SlowMotionSettings& config = receivedDamage->effects.slowMotionConfig;
  // Any duration other than 0 selects the hit's own settings. With 0 the step falls back to the
  // duration it was made with, so a later change of the game settings does not reach an existing
  // chain.
  if (config.duration != 0)
    animator->SlowMotion(config);
  else
    animator->SlowMotion(_slowMotionDuration);
}

// ---- 3: zoom -------------------------------------------------------------------------------

void ZoomEffectHandler::ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments&) {
  AbstractUnit* unit = Unit();
  // A duration of 0 or less means the hit has no zoom, and the animator is not called.
  if (!unit || !receivedDamage || receivedDamage->effects.zoom.duration <= 0) return;
  if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->Zoom(receivedDamage->effects.zoom);
}

// ---- 4: store hit data ---------------------------------------------------------------------

void StoreHitDataHandler::ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments&) {
  AbstractUnit* unit = Unit();
  if (!unit) return;
  // Done before the reaction steps, so a root motion lock left by an earlier action does not last
  // into this hit.
  if (AbstractMovement* movement = unit->Movement()) movement->rootMotionDisabled = false;
  if (CombatManager* hub = CombatManager::Of(unit)) {
    hub->LastHit.dmg = receivedDamage;
    // Kept apart from the description because SubtractHealthHandler reads it from the hub when it
    // plays the death animation of a killed enemy.
    if (receivedDamage) hub->LastHit.deathId = receivedDamage->effects.deathAnimationIndex;
  }
}

// ---- 5: hit sound --------------------------------------------------------------------------

void SoundHitHandler::ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments&) {
  AbstractUnit* unit = Unit();
  if (!unit) return;
  const engine::Vector3 position = unit->transform().position() + engine::Vector3::up();
  // An empty key plays nothing, so it is not sent.
  if (receivedDamage && receivedDamage->effects.sound && !receivedDamage->effects.sound->Key.empty())
    GlobalAudioPlayer::PlaySFXAtPosition(*receivedDamage->effects.sound, position);
  // The voice does not depend on the hit's own sound: a hit with no sound or an empty key still
  // makes the victim cry out.
  if (UnitStatsManager* stats = unit->StatsManager())
    if (!stats->sounds.takeDamageVoice.Key.empty())
      GlobalAudioPlayer::PlaySFXAtPosition(stats->sounds.takeDamageVoice, position);
}

// ---- 6: hit count --------------------------------------------------------------------------

void StoreHitCountHandler::ExecuteHandler(const DamageObjectPtr&, DamageHandledArguments&) {
  AbstractUnit* unit = Unit();
  if (!unit) return;
  // The count needs both the stats and their resources. Without them only the count is skipped,
  // and the hit time below is still stored.
  if (UnitStatsManager* stats = unit->StatsManager())
    if (stats->Resources) stats->Resources->ResourceOperations().Receive(UnitResourcesList::takedHits, 1);
  if (CombatManager* hub = CombatManager::Of(unit)) hub->LastHit.time = engine::Time::time();
}

// ---- 7: hit effect -------------------------------------------------------------------------

void HitEffectHandler::ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments&) {
  AbstractUnit* unit = Unit();
  AbstractUnitAnimator* animator = unit ? unit->UnitAnimator() : nullptr;
  if (!animator || !receivedDamage) return;
  const DamageEffects& effects = receivedDamage->effects;
  // Sent before the showFX test, so a hit that hides its effect still shakes the camera by its own
  // amount.
  animator->CamShake(effects.shakeCamera);
  if (!effects.showFX) return;
  // The selector pointer is tested before its tag is read. No selector and an empty tag both lead
  // to the default effect.
  const std::string& name = !effects.effect || effects.effect->tag.empty() ? DefaultHitEffect : effects.effect->tag;
  animator->ShowHitEffect(name, animator->GetBone(effects.targetBone));
}

// ---- 8: interrupt --------------------------------------------------------------------------

InterruptHandler::InterruptHandler(AbstractUnit* unit)
    : InterruptHandler(unit, ConfigData::GetOrDefault<UnitReactionSettings>()) {}

// Settles args.interruptAttack for the rest of the chain. With an active counter it returns early
// and leaves the flag as it came in.
void InterruptHandler::ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) {
  AbstractUnit* unit = Unit();
  CombatManager* hub = CombatManager::Of(unit);
  if (!unit || !hub || !receivedDamage) return;

  ICounterAttacksManager* counters = hub->CounterAttacks();
  // disableReactions is written into the hit itself, so later steps see it: EnemyHit keeps an
  // enemy alive at 0 HP, and CanUseReactionsHandler stops the chain before any reaction is chosen.
  if (counters && counters->HasActive()) {
    // The counter owns the unit: the hit only takes health.
    receivedDamage->overridedData.disableReactions = true;
    hub->HandleHit();
    InterruptInterruptible(receivedDamage, args.logging);
    return;
  }

  // The flag keeps the hub's answer even when the block below is skipped. For a victim at 0 HP it
  // can be true although nothing was cut short here.
  args.interruptAttack = hub->TryInterrupt(receivedDamage->priority);
  if (args.interruptAttack && CurrentHp(unit) > 0 && !receivedDamage->overridedData.disableReactions) {
    // Cleared here because the evade, block and reaction steps all refuse while it is set. An
    // interrupting hit therefore opens them again for this same run of the chain.
    if (UnitStatsManager* stats = unit->StatsManager()) stats->TakeDamageOnly(false);
    InterruptInterruptible(receivedDamage, args.logging);
    // Comes after the reactions were cut short, and before SubtractHealthHandler and the reaction
    // steps put the unit into something new.
    unit->RecoveryState();
    if (args.logging) {
      AbstractUnit* inflictor = receivedDamage->Inflictor();
      args.logs += StyledText::SetColor(engine::Format("{0} interrupt {1} ability",
                                                       inflictor ? inflictor->gameObject().name() : "Unexpected",
                                                       unit->gameObject().name()),
                                        engine::Color::red()) +
                   "\n";
    }
  }
  // Reached with or without an interruption. The counter branch above makes the same call before
  // it returns, so the hub hears of the hit once on either path.
  hub->HandleHit();
}

void InterruptHandler::InterruptInterruptible(const DamageObjectPtr& receivedDamage, bool logging) {
  IUnitReactionManager* reactions = ReactionsOf(Unit());
  if (!reactions || !_settings) return;
  // The loop runs over the copied types and looks each reaction up again, so an interrupt that
  // changes the manager's reactions does not disturb the iteration.
  for (ReactionType type : RunningReactions(*reactions)) {
    // The skill family of the hit decides per reaction type, so one hit may cut one running
    // reaction short and leave another going.
    if (!_settings->IsCanInterrupted(type, receivedDamage->skillInvoker)) continue;
    if (IUnitReaction* reaction = reactions->GetReaction(type)) reaction->Interrupt();
    if (logging) engine::Debug::Trace(engine::Format("Interrupt reaction {0}", ReactionTypeName(type)));
  }
}

// The unconditional variant of the loop above. It has no arguments of a chain run, so it asks
// DamageLogging for the logging switch itself.
void InterruptHandler::InterruptReactions(const DamageObjectPtr&) {
  IUnitReactionManager* reactions = ReactionsOf(Unit());
  if (!reactions) return;
  const bool logging = DamageLogging();
  for (ReactionType type : RunningReactions(*reactions)) {
    if (IUnitReaction* reaction = reactions->GetReaction(type)) reaction->Interrupt();
    if (logging) engine::Debug::Trace(engine::Format("Interrupt reaction {0}", ReactionTypeName(type)));
  }
}

bool InterruptHandler::HasAttackWithBiggerPriority(int) const {
  // The hero never outranks a hit this way. An enemy would compare the priority with the break
  // priority of its prepared skill (and check that skill's target is in range), but enemies
  // keep no prepared skill the combat side can reach yet, so the answer is no.
  return false;
}

// ---- 9: turn to the attacker ---------------------------------------------------------------

void SetDirectionHandler::ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) {
  AbstractUnit* unit = Unit();
  if (!unit || !receivedDamage) return;
  CombatManager* hub = CombatManager::Of(unit);
  // Keeps a hero from being swung round in the middle of a skill that the hit did not break. An
  // enemy has no such exception and turns even when it was not interrupted.
  if (IsPlayer(unit) && !args.interruptAttack && hub && hub->HasActiveSkills()) return;
  AbstractUnit* inflictor = receivedDamage->Inflictor();
  if (!inflictor || inflictor == unit || receivedDamage->overridedData.disableAutoRotation) return;
  AbstractMovement* movement = unit->Movement();
  if (!movement) return;
  movement->Direction(UnitUtility::DirToTarget(unit, inflictor));
  // The direction is read back from the movement part, so the trace shows what the unit now holds
  // and not what was asked for.
  if (args.logging) engine::Debug::Trace(engine::Format("Set direction to {0}", DirectionName(movement->Direction())));
}

// ---- 10: counter attack --------------------------------------------------------------------

bool CounterAttackHandler::NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) {
  AbstractUnit* unit = Unit();
  HealthSystem* health = unit ? unit->Health() : nullptr;
  // Returning true here means the counter is not asked at all. A victim at 0 HP passes straight
  // on, so the hit can reach the health step and finish it.
  if (!args.interruptAttack || !health || health->Noramalized() <= 0 || !receivedDamage) return true;
  CombatManager* hub = CombatManager::Of(unit);
  ICounterAttacksManager* counters = hub ? hub->CounterAttacks() : nullptr;
  // TryBlock is asked with the skill family and priority of the hit. When it accepts, the chain
  // ends here: no evade, no block and no health loss follow in this run.
  return !(counters && counters->TryBlock(receivedDamage->skillInvoker, receivedDamage->priority));
}

// ---- 11: evade -----------------------------------------------------------------------------

bool EvadeDamageHandler::NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments&) {
  AbstractUnit* unit = Unit();
  // TryEvade reads these parts without testing them, so they have to be checked before the call.
  if (!unit || !unit->StatsManager() || !receivedDamage) {
    // The parts this step reads are missing: the same fault as an error inside it.
    ReportFault(receivedDamage, "EvadeDamageHandler: the victim, its stats or the hit is missing");
    // A fault ends the chain, so the victim loses no health from this hit.
    return false;
  }
  // Keeps an exception from one unit's parts inside this step, so it does not travel up through
  // the chain to the attacker's code. Only types derived from std::exception are caught.
  try {
    return !TryEvade(receivedDamage);
  } catch (const std::exception& ex) {
    ReportFault(receivedDamage, ex.what());
    return false;
  }
}

bool EvadeDamageHandler::TryEvade(const DamageObjectPtr& receivedDamage) {
  AbstractUnit* unit = Unit();
  UnitStatsManager* stats = unit->StatsManager();
  AbstractUnit* inflictor = receivedDamage->Inflictor();
  // An attacker gone by now (a counter's replay) cannot be faced: no evade, the hit lands.
  const DamageObject& dmg = *receivedDamage;
  // The roll stands last, so it is drawn only for a hit that could be evaded. The comparison is
  // strict: a chance of 30 wins against rolls 0 to 29 and loses against 30, a chance of 0 never
  // wins, and 100 always does.
  const bool evaded = stats->CurrentHP() > 0 && !stats->TakeDamageOnly() && IsFacing(unit, inflictor) &&
                      dmg.skillInvoker == SkillType::Attack && !dmg.data.trueStrike &&
                      stats->ChangeableStats.GetStat(StatsUtility::EVASION_CHANCE) > CombatRolls::Roll();
  if (!evaded) return false;
  // An evaded hit ends the chain even for a unit without a hub; then only the reaction is missing.
  if (CombatManager* hub = CombatManager::Of(unit)) hub->StartReaction(ReactionType::Evade, receivedDamage);
  return true;
}

// Runs when parts may be missing, so each one is tested and printed as "null" if absent. The
// message therefore shows which part was not there.
void EvadeDamageHandler::ReportFault(const DamageObjectPtr& receivedDamage, const std::string& what) const {
  AbstractUnit* unit = Unit();
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  AbstractUnit* inflictor = receivedDamage ? receivedDamage->Inflictor() : nullptr;
  const std::string message =
      engine::Format("Unit is {0}, Unit.StatsManager is {1}, receivedDamage is {2}, ", NameOf(unit),
                     stats ? stats->gameObject().name() : std::string("null"),
                     receivedDamage ? "DamageObject" : "null") +
      engine::Format("receivedDamage.inflictor is {0}", NameOf(inflictor));
  engine::Debug::LogError(what);
  AnalyticsErrorReport::Exception("EvadeDamageHandler", message, what);
}

// ---- 12: block -----------------------------------------------------------------------------

bool DefenceDamageHandler::NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments&) {
  AbstractUnit* unit = Unit();
  // Unlike the evade step, a missing unit or hit is not reported here; the chain simply goes on.
  if (!unit || !receivedDamage) return true;
  const DamageObject& dmg = *receivedDamage;
  // TryBlock stands last because it may draw a roll. A trueStrike hit, or one that is not an
  // Attack, is settled before any chance is spent on it.
  const bool blocked = CurrentHp(unit) > 0 && !dmg.data.trueStrike && !TakeDamageOnly(unit) &&
                       dmg.skillInvoker == SkillType::Attack && TryBlock(receivedDamage);
  if (!blocked) return true;
  if (CombatManager* hub = CombatManager::Of(unit)) hub->StartReaction(ReactionType::Defence, receivedDamage);
  return false;
}

bool DefenceDamageHandler::TryBlock(const DamageObjectPtr& receivedDamage) {
  AbstractUnit* unit = Unit();
  // A hit from behind is never blocked, not even by a unit that holds its guard.
  if (!IsFacing(unit, receivedDamage->Inflictor())) return false;
  const bool defenceOverride = receivedDamage->data.defenceOverride;
  // Only enemies block by chance. Take an enemy with a chance of 20 and a roll of 55: the roll is
  // lost, but in DEFEND it still blocks by the line below, while in another of its DefendStates
  // the hit lands.
  if (unit->unitType == UnitType::Enemy && !defenceOverride && unit->IsInState(unit->DefendStates) &&
      ChangeableStat(unit, StatsUtility::DEFENCE_CHANCE) > CombatRolls::Roll())
    return true;
  // A unit holding its guard blocks, also after a lost roll.
  return StateOf(unit) == UNITSTATE::DEFEND && !defenceOverride;
}

// ---- 13: health and death ------------------------------------------------------------------

bool SubtractHealthHandler::NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments&) {
  AbstractUnit* unit = Unit();
  // A unit without health cannot lose any, so the hit goes on to the reaction steps.
  if (!unit || !receivedDamage || !unit->Health()) return true;
  return IsPlayer(unit) ? PlayerHit(receivedDamage) : EnemyHit(receivedDamage);
}

// True means the hero survived and may react. False ends the chain whether or not death was
// requested, so a hero at 0 HP plays no hit reaction.
bool SubtractHealthHandler::PlayerHit(const DamageObjectPtr& receivedDamage) {
  AbstractUnit* unit = Unit();
  HealthSystem* health = unit->Health();
  health->SubstractHealth(receivedDamage->data.damage);
  if (health->CurrentHp() > 0) return true;
  CombatManager* hub = CombatManager::Of(unit);
  // A running skill decides the hero's end itself.
  if (!hub || !hub->HasActiveSkills()) {
    // The running routines are stopped first, so that they do not work against the death requested
    // next.
    unit->RecoveryState();
    unit->RequestDeath();
  }
  return false;
}

// Tests the ways a hit can end in a fixed order: survival, death held back, knockdown, death on
// request, death at once. An earlier case hides the later ones, so a killing hit with knockDown
// starts the Knockdown even when it is the last hit.
bool SubtractHealthHandler::EnemyHit(const DamageObjectPtr& receivedDamage) {
  AbstractUnit* unit = Unit();
  HealthSystem* health = unit->Health();
  const DamageObject& dmg = *receivedDamage;
  // Counted before the health test, so hits on an enemy already at 0 HP are counted too.
  ResourcesStatistic::AddResource(CollectedResource::MakeHits, 1);
  // An enemy kept at 0 HP loses nothing more, but it still goes through the death tests below.
  if (health->CurrentHp() > 0) health->SubstractHealth(dmg.data.damage);
  if (health->CurrentHp() > 0) return true;
  // Stays alive at 0 until a hit that may kill it.
  if (dmg.overridedData.disableReactions || dmg.overridedData.disableDeath) return true;

  // From here on the hit ends the enemy or knocks it down, so what it was doing is stopped before
  // either begins.
  unit->RecoveryState();
  CombatManager* hub = CombatManager::Of(unit);
  if (dmg.data.knockDown) {
    if (hub) hub->StartReaction(ReactionType::Knockdown, receivedDamage);
    return false;
  }
  // More of this attack is still to come, so death is only requested and the chain goes on to the
  // reaction steps. A hit that is last but part of a whole hit also takes this path.
  if (!dmg.overridedData.isLast || dmg.isPartOfWholeHit) {
    unit->RequestDeath();
    return true;
  }
  // Read before Death(), which may change the state; afterwards the pose the unit had when it was
  // hit could no longer be told.
  const UNITSTATE before = StateOf(unit);
  unit->Death();
  // The death animation of this hit; a unit already lying on the ground keeps its pose.
  if (before != UNITSTATE::GROUNDHIT && before != UNITSTATE::KNOCKDOWNGROUNDED)
    if (AbstractUnitAnimator* animator = unit->UnitAnimator()) animator->Death(true, hub ? hub->LastHit.deathId : -1);
  return false;
}

// ---- 14: reactions allowed -----------------------------------------------------------------

bool CanUseReactionsHandler::NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) {
  AbstractUnit* unit = Unit();
  // A dead unit plays nothing more (a corpse would otherwise flinch over its death).
  if (UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr; stats && stats->IsDead()) return false;
  // The fall is moving the unit, and a second reaction on top of it would disturb that, so the hit
  // has taken its health but shows nothing more.
  if (IUnitReactionManager* reactions = ReactionsOf(unit)) {
    const std::vector<ReactionType> active = reactions->ActiveReactionTypes();
    if (std::find(active.begin(), active.end(), ReactionType::TweenFallDown) != active.end()) return false;
  }
  // Also the place where a hit that did not interrupt ends: it may have taken health, but the
  // victim carries on with its action. The same happens when InterruptHandler set disableReactions
  // for a running counter.
  return receivedDamage && !TakeDamageOnly(unit) && StateOf(unit) != UNITSTATE::GROUNDHIT && args.interruptAttack &&
         !receivedDamage->overridedData.disableReactions;
}

// ---- 15: queued reactions ------------------------------------------------------------------

bool ReactionsQueueHandler::NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) {
  if (!receivedDamage || receivedDamage->reactions.reactions.empty()) return true;
  const std::vector<UnitReactionDataPtr>& sequence = receivedDamage->reactions.reactions;
  if (args.logging)
    engine::Debug::Trace(engine::Format("Damage receive {0} reactions", static_cast<int>(sequence.size())));
  // The old reactions are interrupted before the sequence starts; the other way round InterruptAll
  // would cut the new sequence short as well.
  if (IUnitReactionManager* reactions = ReactionsOf(Unit())) {
    reactions->InterruptAll();
    reactions->TryStart(sequence);
  }
  // A hit with a list never reaches the single-reaction steps, so its forced reaction and its
  // knockDown flag are not looked at.
  return false;
}

// ---- 16: reaction choice -------------------------------------------------------------------

bool ReactionsHandler::NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) {
  if (!receivedDamage) return true;
  // A reaction forced by the hit comes before the default rule, so for the types listed here the
  // knockDown and ground attack flags play no part. Stun is not listed: it goes through the
  // default rule, and HitStunHandler picks it up if the chain gets that far.
  const ReactionType forced = receivedDamage->overridedData.reaction;
  switch (forced) {
    case ReactionType::HitKnockdown:
    case ReactionType::HitAndStandUp:
    case ReactionType::Knockdown:
    case ReactionType::GroundHit:
    case ReactionType::PoisonHit:
      Start(forced, receivedDamage, args);
      return false;
    case ReactionType::AirLaunch:
      // A victim on the ground is not launched. The default rule may still turn the hit into a
      // GroundHit, or let it go on to HitStunHandler.
      if (IsKnockDowned(Unit())) return DefaultRule(receivedDamage, args);
      Start(ReactionType::AirLaunch, receivedDamage, args);
      return false;
    case ReactionType::WebDisable:
      StartWebDisable(receivedDamage, args);
      return false;
    default:
      return DefaultRule(receivedDamage, args);
  }
}

bool ReactionsHandler::DefaultRule(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) {
  AbstractUnit* unit = Unit();
  const bool knocked = IsKnockDowned(unit);
  // Tested before knockDown, so a ground attack that also knocks down gives a GroundHit on a lying
  // victim. The reaction starts without the hit, while the forced cases above pass it along.
  if (knocked && receivedDamage->data.isGroundAttack) {
    Start(ReactionType::GroundHit, nullptr, args);
    return false;
  }
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  if (receivedDamage->data.knockDown && args.interruptAttack && stats && stats->CanBeKnockdowned) {
    // A victim already down does not start its fall again. The chain still stops, so
    // HitStunHandler does not play a standing hit on it.
    if (!knocked) Start(ReactionType::Knockdown, nullptr, args);
    return false;
  }
  return true;
}

// The common way to start a reaction through the hub, so that a started type leaves the same line
// in the log.
void ReactionsHandler::Start(ReactionType type, const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) {
  if (CombatManager* hub = CombatManager::Of(Unit())) hub->StartReaction(type, receivedDamage);
  if (args.logging) args.logs += engine::Format("startReaction {0}\n", ReactionTypeName(type));
}

void ReactionsHandler::StartWebDisable(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) {
  IUnitReactionManager* reactions = ReactionsOf(Unit());
  IUnitReaction* webDisable = reactions ? reactions->GetReaction(ReactionType::WebDisable) : nullptr;
  if (!webDisable) return;
  // Interrupted first so that Begin starts afresh, with the duration of the new hit and not what
  // was left of the old one.
  if (webDisable->Status() == SkillStatus::Running) webDisable->Interrupt();
  // The hit's own record, begun directly (not through the manager's visitor).
  const UnitReactionSettings& settings = ConfigData::GetOrDefault<UnitReactionSettings>();
  // A new record for each hit, so the numbers of one hit do not change a record handed over
  // earlier.
  auto data = std::make_shared<WebDisableReactionData>();
  // The stun reuses the ordinary hit trigger, and the variant comes from the hit. The idle and
  // exit animations come from the settings and are the same for all hits.
  data->stunnInfo = AnimatorTriggerInfo(AbstractUnitAnimator::hitTrigger, receivedDamage->effects.hitAnimationIndex);
  data->idleInfo = settings.webDisableIdle;
  data->idleExitInfo = settings.webDisableIdleExit;
  data->disableDuration = receivedDamage->overridedData.duration;
  webDisable->Begin(data);
  if (args.logging) args.logs += engine::Format("startReaction {0}\n", ReactionTypeName(ReactionType::WebDisable));
}

// ---- 17: hit or stun -----------------------------------------------------------------------

void HitStunHandler::ExecuteHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments& args) {
  // CanUseReactionsHandler tests the same flag earlier in the default chain. Testing it here too
  // keeps the rule when this step is used without that one.
  if (!args.interruptAttack || !receivedDamage) return;
  // Stun must be forced by the hit; whatever else is still in overridedData.reaction at this point
  // ends as a plain Hit.
  const ReactionType type =
      receivedDamage->overridedData.reaction == ReactionType::Stun ? ReactionType::Stun : ReactionType::Hit;
  if (CombatManager* hub = CombatManager::Of(Unit())) hub->StartReaction(type, receivedDamage);
}

// ---- ground hit (not in the default chain) -------------------------------------------------

bool GroundHitHandler::NeedStartNextHandler(const DamageObjectPtr& receivedDamage, DamageHandledArguments&) {
  // A hit that does not fit passes on unchanged. When it fits, the hit is handed to the reaction,
  // which the GroundHit of the default rule in ReactionsHandler does not do.
  if (!receivedDamage || !IsKnockDowned(Unit()) || !receivedDamage->data.isGroundAttack) return true;
  if (CombatManager* hub = CombatManager::Of(Unit())) hub->StartReaction(ReactionType::GroundHit, receivedDamage);
  return false;
}

}  // namespace game
