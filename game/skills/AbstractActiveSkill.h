#pragma once
// The base of every active skill of every unit: availability, use with its cooldown and
// attack-series rule, the skill's routine on the unit's combat hub, completion and
// interruption with break priorities, one queued follow-up, status listeners and the death
// request, the construction of the skill's hits, and a switchable invulnerability.
//
// Life cycle:
// - Use: nothing while Running, or when the unit's state is not one of its AttackStates.
//   Otherwise: StopRoutine, the animator notes the action "UseSkill", seriesCount + 1,
//   status Running, then the series rule (seriesCount >= the model's attackSeriesCount, read
//   at every use: seriesCount back to 0 and the next use after CooldownDuration; otherwise
//   after CooldownSeriesDuration, both counted from now), then OnUse. Use does not test
//   IsAvailable: callers do.
// - UseHandedOver: the start of a successor that the rules hand the unit to (a queued next
//   skill, an interrupt rule, the fatality picker and launcher, the web launcher's
//   follow-ups). Same as Use, except that ATTACK (the state its predecessor left) passes the
//   attack-state gate; HIT, DEATH and the rest still refuse. A HandOverScope gives the same
//   exemption to the availability tests a hand-over makes before it starts its successor.
// - Interrupt (only while Running): StopRoutine, seriesCount 0, status Failed, OnInterrupt,
//   the queued skill is dropped unused. The cooldown set by Use stays.
// - TryInterrupt(p): false when p < BreakPriority; otherwise Interrupt and true.
// - SkillComplete (only while Running): status Success, OnSkillComplete (a chaining skill
//   starts its queued skill there through TryStartNextSkill), StopRoutine, the queue is
//   cleared. seriesCount is kept.
// - Reset: Interrupt when Running, then status Inactive, cooldown 0, seriesCount 0.
// - Every end (completed or interrupted) leaves the unit able to act, after the skill's own
//   hook: its invulnerability and its animation-event subscription are dropped, and when no
//   other skill of the unit runs (no successor took over), no reaction is active and the
//   unit is alive, a unit still in ATTACK goes to IDLE, gravity and root motion are on and
//   the unit is back on its own layer.
// - SetStatusEarly (protected): a skill that has done its part for the task manager while
//   its routine still finishes (the web yank reports Success before its rope and stun end)
//   sets its final status at once, without the completion. The skill then still owns its
//   routine: the SkillComplete that ends the routine, or an Interrupt meanwhile, runs the
//   skill's own end hook and the clean end as usual but keeps the status set early (it is
//   told once). The clean end judges the unit when the routine ends: a successor that is
//   Running by then keeps the unit as it set it up. A new use starts afresh.
// - Status changes: the new status is stored, the SetStatus hook runs (base: a unit at 0
//   health or less is asked to die when the status is Success or Failed), then the
//   listeners hear the status read again. Every change is told, also a repeated one.
// - Cooldown: seconds of game time (engine::Time::time()) before the next use, never below
//   0; a new skill is ready at once.
//
// A concrete skill supplies Type, OnUse (as a rule it sets ATTACK, registers its animator
// events and calls StartSkillSequence), SkillSequence (its routine, ending in SkillComplete),
// OnSkillComplete and OnInterrupt (undo what OnUse set up). Skills derive from
// AbstractActiveSkill<TModel>, whose Data() is the model as its own type.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/combat/DamageObject.h"
#include "game/core/ActiveSkillModel.h"
#include "game/core/IActiveSkill.h"
#include "game/units/AnimatorTriggerInfo.h"
#include "game/units/UNITSTATE.h"

namespace engine {
class Transform;
}

namespace game {

class AbstractUnit;
class AbstractUnitAnimator;
class CombatManager;
class UpdateStatsDecorator;
class UnitAnimatorPreset;

class AbstractActiveSkillBase : public IActiveSkill {
 public:
  // The next-use time of a skill never used: ready at once.
  static constexpr float NeverUsed = std::numeric_limits<float>::lowest();

  // While a scope lives for a unit, that unit's skills accept ATTACK at their attack-state
  // gate (Use and the base availability test). Opened by UseHandedOver, and by the callers
  // that judge a successor's availability right before they hand the unit over to it.
  // Scopes nest; main thread only.
  class HandOverScope {
   public:
    explicit HandOverScope(const AbstractUnit* unit);
    ~HandOverScope();
    HandOverScope(const HandOverScope&) = delete;
    HandOverScope& operator=(const HandOverScope&) = delete;
    static bool IsActive(const AbstractUnit* unit);

   private:
    const AbstractUnit* _unit;
  };

  // Every use of every unit's skills that starts (the skill just turned Running), so one
  // listener (the run's summary) hears them all.
  static inline engine::Event<const AbstractActiveSkillBase&> SkillStarted;

  // The model must outlive the skill (models are content, kept for the run).
  AbstractActiveSkillBase(AbstractUnit* unit, const ActiveSkillModel& model);
  ~AbstractActiveSkillBase() override;
  AbstractActiveSkillBase(const AbstractActiveSkillBase&) = delete;
  AbstractActiveSkillBase& operator=(const AbstractActiveSkillBase&) = delete;

  // IActiveSkill: values.
  engine::Event<SkillStatus>& setStatusAction() override { return _setStatusAction; }
  const std::string& Id() const override { return _id; }
  void Id(std::string value) override { _id = std::move(value); }
  int UsePriority() const override { return _usePriority; }
  void UsePriority(int value) override { _usePriority = value; }
  int BreakPriority() const override { return _breakPriority; }
  void BreakPriority(int value) override { _breakPriority = value; }
  bool IsRange() const override { return _model->isRange; }
  const std::string& Key() const override { return _key; }
  const std::string& Family() const override { return _model->skillFamily; }
  BUTTONSTATE UseTrigger() const override { return _model->useButtonTrigger; }
  SkillStatus Status() const override { return _status; }
  float Cooldown() const override;
  // Sets the next use to now + value seconds.
  void Cooldown(float value);
  float CooldownDuration() const override { return _cooldownDuration; }
  void CooldownDuration(float value) override { _cooldownDuration = value; }
  float CooldownSeriesDuration() const { return _cooldownSeriesDuration; }
  void CooldownSeriesDuration(float value) { _cooldownSeriesDuration = value; }
  engine::Vector2 UsageRange() const override { return _model->usageRange; }

  // IActiveSkill: operations.
  void Reset() override;
  void Interrupt() final;
  bool TryInterrupt(int priority) override;
  void Use() final;
  void UseHandedOver() final;
  bool TryContinue(BUTTONSTATE) override { return false; }
  bool IsAvailable() override;
  // The unit's target lies within UsageRange along the direction from the unit to it (so a
  // target behind the unit is judged on the mirrored window); bounds in either order, both
  // included. False without a target.
  bool TargetInRange() override;
  void SkillComplete() final;
  // Queues a follow-up when none is queued (the first stays). Null and the skill itself are
  // ignored (a skill chained to itself would restart and then lose its own routine).
  void AddNextSkillToSequence(ActiveSkillPtr skill) final;

  // Starts the queued skill through the hand-over and clears the queue. True only when the
  // queued skill is Running after its start (a refused start counts as none started).
  bool TryStartNextSkill();
  bool HasNextSkill() const { return static_cast<bool>(nextSkill); }

  const ActiveSkillModel& Model() const { return *_model; }
  AbstractUnit* Unit() const { return _unit.Get(); }
  // The unit under the name node-graph variables bind to.
  AbstractUnit* CurrentUnit() const { return _unit.Get(); }
  int SeriesCount() const { return seriesCount; }
  bool IsInvulnerable() const { return _invulnerable; }
  bool HasAnimatorEvents() const { return _animatorToken != 0; }

 protected:
  // Hooks, in the order the base calls them.
  virtual void SetStatus(SkillStatus status);
  virtual void StopRoutine();
  virtual void OnInterrupt() = 0;
  virtual void OnSkillComplete() = 0;
  virtual void OnUse() = 0;
  // The skill's routine (started by StartSkillSequence); an invalid routine is logged.
  virtual engine::Routine SkillSequence() = 0;
  // Subscribes AnimatorEventsListener to the unit animator's events; a second call while
  // subscribed changes nothing, so one UnregisterAnimatorEvents always removes it.
  virtual void RegisterAnimatorEvents();
  virtual void UnregisterAnimatorEvents();
  virtual void AnimatorEventsListener(const std::string&) {}
  virtual void FinalizeAttack() {}
  // The end-of-skill clean-up described in the header comment.
  virtual void LeaveUnitAbleToAct();
  // The skill's class name, for messages.
  virtual std::string SkillClassName() const;

  // Stops the held routine and starts SkillSequence() on the unit's combat hub.
  void StartSkillSequence();
  // The held routine is still running.
  bool HasRoutine() const;
  // A routine: fires the trigger on the unit animator and waits the clip length it answers.
  engine::Routine StartTrigger(const AnimatorTriggerInfo& trigger);
  // A routine: re-applies the unit's facing (SetDirection), then waits `duration` seconds.
  engine::Routine TurnToCurrentDirection(float duration);
  // Turns the unit animator's object to look at (target x, 0, target z); without a target
  // it logs "Selected enemy is null, can't rotate".
  void TurnToTarget(engine::Transform* target);
  // A copy of `baseDamage` made by this skill: inflictor the unit, priority BreakPriority,
  // skillInvoker Type(), skill this. The configured hit is never changed.
  DamageObjectPtr ConstructDamage(const DamageObject& baseDamage);
  // "invulnerable" + 1 on the unit while applied; applied at most once.
  void MadeInvulnerable();
  void MadeNonInvulnerable();
  // FinalizeAttack when any of the units hit has 0 health or less.
  void TryFinalizeAttack(const std::vector<AbstractUnit*>& hitUnits);
  void SetState(UNITSTATE state);
  // Sets Success or Failed while the routine goes on (see the header comment); ignored unless
  // Running.
  void SetStatusEarly(SkillStatus status);
  // The status was set early and the routine has not ended yet.
  bool IsStatusSetEarly() const { return _statusSetEarly; }
  // The unit's state is one of its AttackStates, or ATTACK inside a hand-over.
  bool IsInAttackState() const;

  CombatManager* Combat() const;
  AbstractUnitAnimator* UnitAnimator() const;
  // The unit animator's preset (trigger durations, event timelines); null without one.
  const UnitAnimatorPreset* AnimationsPreset() const;

  int seriesCount = 0;
  ActiveSkillPtr nextSkill;

 private:
  void StartUse();
  void ChangeStatus(SkillStatus status);
  void DropAnimatorSubscription();
  float Now() const;

  std::string _id;
  int _usePriority;
  int _breakPriority;
  const ActiveSkillModel* _model;
  std::string _key;
  engine::Ref<AbstractUnit> _unit;
  SkillStatus _status = SkillStatus::Inactive;
  engine::Event<SkillStatus> _setStatusAction;
  float _nextUsageTime = NeverUsed;
  engine::RoutineHandle skillSequence;
  std::uint64_t _routineEpoch = 0;
  std::shared_ptr<UpdateStatsDecorator> _evasionDecorator;
  bool _invulnerable = false;
  bool _statusSetEarly = false;
  float _cooldownDuration;
  float _cooldownSeriesDuration;
  engine::Ref<AbstractUnitAnimator> _eventsAnimator;
  engine::EventToken _animatorToken = 0;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// A skill with its own model class TModel (an ActiveSkillModel).
template <class TModel>
class AbstractActiveSkill : public AbstractActiveSkillBase {
  static_assert(std::is_base_of_v<ActiveSkillModel, TModel>, "a skill's model is an ActiveSkillModel");

 public:
  AbstractActiveSkill(AbstractUnit* unit, const TModel& model) : AbstractActiveSkillBase(unit, model) {}

  const TModel& Data() const { return static_cast<const TModel&>(Model()); }
};

}  // namespace game
