/*
 * Drives one reaction of a unit through its statuses and cleans up what it leaves running: a
 * tracked routine, tween sequences and a removable invulnerability bonus. Derived classes supply
 * Start, OnComplete and OnInterrupt, and the base does its own cleanup before it calls them.
 * Status changes go through SetStatus, which is how the reaction manager follows along. The unit
 * is held by reference and looked up again at each use, because it may be gone before the reaction
 * is.
 */
#include "game/combat/UnitReaction.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "game/combat/CombatManager.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UpdateStatsDecorator.h"
#include "game/units/StatsUtility.h"

namespace game {

UnitReactionBase::UnitReactionBase(AbstractUnit* unit, ReactionType type) : _unit(unit), _type(type) {
  // Built once and reused, so MadeNonInvulnerable removes the very object that MadeInvulnerable
  // added.
  _evasionDecorator = std::make_shared<UpdateStatsDecorator>(
      std::vector<StatOperationModel>{StatOperationModel{StatsUtility::INVULNERABLE, StatOperation::Plus, 1}});
}

UnitReactionBase::~UnitReactionBase() {
  // A reaction never outlives its unit's stats on purpose; drop what it added if it does.
  if (_invulnerable) MadeNonInvulnerable();
  // In a destructor the derived part is already gone, so an override of StopRoutine does not run
  // here.
  UnitReactionBase::StopRoutine();  // the routine calls back into this reaction
  for (auto it = _sequences.rbegin(); it != _sequences.rend(); ++it) it->Kill(false);
}

AbstractUnit* UnitReactionBase::Unit() const { return _unit.Get(); }

CombatManager* UnitReactionBase::Combat() const {
  AbstractUnit* unit = _unit.Get();
  return CombatManager::Of(unit);
}

engine::Transform* UnitReactionBase::Transform() const {
  AbstractUnit* unit = _unit.Get();
  return unit ? &unit->transform() : nullptr;
}

void UnitReactionBase::Begin() {
  if (!_reactionData) return;
  if (_status == SkillStatus::Running) Interrupt();
  // Needed even when the status is not Running: Complete does not stop the routine, and OnComplete
  // may have started new sequences.
  KillSequences(false);
  StopRoutine();
  PreStart();
  SetStatus(SkillStatus::Running);
  Start();
}

void UnitReactionBase::Begin(UnitReactionDataPtr reactionData) {
  _reactionData = std::move(reactionData);
  Begin();
}

void UnitReactionBase::Complete() {
  KillSequences(false);
  // A counter instead of a flag, so a Complete nested inside a listener or OnComplete does not end
  // the outer one early. While it is above zero the manager holds back the next queued record.
  ++_completing;
  SetStatus(SkillStatus::Success);
  OnComplete();
  --_completing;
  // Raised after the counter has dropped, so a record that begins from here, even on this same
  // reaction, starts outside the completing phase.
  _endStepDone.Raise();
}

// The status is not checked, so OnInterrupt runs on each call, even if the reaction was not
// Running. Unlike Complete, this raises no end step.
void UnitReactionBase::Interrupt() {
  StopRoutine();
  KillSequences(false);
  SetStatus(SkillStatus::Failed);
  OnInterrupt();
}

void UnitReactionBase::SetStatus(SkillStatus status) {
  if (_status == status) return;
  // Stored before the event, so a listener that reads Status() already gets the new value.
  _status = status;
  _setState.Raise(status);
}

void UnitReactionBase::StopRoutine() {
  if (!_routine.IsValid()) return;
  if (AbstractUnit* unit = _unit.Get()) unit->StopRoutine(_routine);
  _routine = {};
}

void UnitReactionBase::RunRoutine(engine::Routine routine) {
  StopRoutine();
  if (AbstractUnit* unit = _unit.Get()) _routine = unit->StartRoutine(std::move(routine));
}

engine::RoutineHandle UnitReactionBase::RunSideRoutine(engine::Routine routine) {
  AbstractUnit* unit = _unit.Get();
  return unit ? unit->StartRoutine(std::move(routine)) : engine::RoutineHandle{};
}

bool UnitReactionBase::HasRoutine() const {
  AbstractUnit* unit = _unit.Get();
  // A valid handle is not enough, since the unit can end the routine without this reaction
  // clearing _routine.
  return unit && _routine.IsValid() && unit->IsRoutineRunning(_routine);
}

void UnitReactionBase::MadeInvulnerable() {
  if (_invulnerable) return;
  AbstractUnit* unit = _unit.Get();
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  if (!stats) return;
  stats->ChangeableStats.AddDecoratorAtEnd(_evasionDecorator);
  // Set only once the decorator is really added, so a call made without stats can be repeated
  // later.
  _invulnerable = true;
}

void UnitReactionBase::MadeNonInvulnerable() {
  if (!_invulnerable) return;
  _invulnerable = false;
  AbstractUnit* unit = _unit.Get();
  if (UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr)
    stats->ChangeableStats.RemoveDecorator(_evasionDecorator);
}

engine::Sequence UnitReactionBase::Sequence(const std::vector<engine::Tween>& tweens) {
  engine::Sequence sequence = engine::Sequence::Create();
  for (const engine::Tween& t : tweens) sequence.Append(t);
  // A sequence that finishes by itself stays in the list until the next KillSequences.
  _sequences.push_back(sequence);
  return sequence;
}

void UnitReactionBase::KillSequences(bool complete) {
  // Take the list first: a sequence's kill callbacks may start new ones.
  std::vector<engine::Sequence> sequences;
  sequences.swap(_sequences);
  // Newest first: sequences created as A, B, C are killed as C, B, A.
  for (auto it = sequences.rbegin(); it != sequences.rend(); ++it) it->Kill(complete);
}

engine::Tween UnitReactionBase::MoveX(float endValue, float duration) {
  engine::Transform* t = Transform();
  return t ? engine::Tweens::MoveX(*t, endValue, duration) : engine::Tween{};
}

engine::Tween UnitReactionBase::MoveY(float endValue, float duration) {
  engine::Transform* t = Transform();
  return t ? engine::Tweens::MoveY(*t, endValue, duration) : engine::Tween{};
}

void LogWrongReactionRecord(ReactionType type) {
  engine::Debug::LogError(engine::Format("Reaction {0} got a record of another kind", ReactionTypeName(type)));
}

}  // namespace game
