/*
 * Owns a unit's reactions and plays queued records one after another. The constructor listens to
 * each reaction's status and end step, and passes status changes on through ReactionSwitchState,
 * to which the manager itself subscribes. A queued record thus travels from TryStart to
 * StartNextQueued and Begin; the Success that follows raises _pendingNext, and the end step then
 * starts the next record. A Failed status from any reaction drops whatever still waits.
 */
#include "game/combat/UnitReactionManager.h"

#include "game/combat/ReactionDataBuilder.h"
#include "game/combat/UnitReactionUtility.h"
#include "game/units/AbstractUnit.h"

namespace game {

UnitReactionManager::UnitReactionManager(AbstractUnit* unit, const UnitReactionSettings& settings)
    : _unit(unit), _settings(settings), _reactions(UnitReactionUtility::GetReactions(unit)) {
  _view.reserve(_reactions.size());
  for (auto& [type, reaction] : _reactions) {
    _view.emplace_back(type, reaction.get());
    IUnitReaction* r = reaction.get();
    const ReactionType t = type;
    // The listeners capture this, so the manager must keep its address for as long as its
    // reactions live; copying is deleted for that class.
    r->SetState().Add([this, t](SkillStatus status) {
      if (status == SkillStatus::Running) ReactionStarted.Raise(_unit.Get(), t);
      _reactionSwitchState.Raise(t, status);
    });
    // The next queued record begins only once the finished reaction's end step has returned.
    r->EndStepDone().Add([this]() {
      if (!_pendingNext) return;
      // Lowered before the start, because the next reaction may complete inside its own Begin and
      // come through here again.
      _pendingNext = false;
      StartNextQueued();
    });
  }
  _reactionSwitchState.Add(this, &UnitReactionManager::SetReactionState);
}

UnitReactionManager::~UnitReactionManager() = default;

std::vector<ReactionType> UnitReactionManager::ActiveReactionTypes() const {
  std::vector<ReactionType> out;
  for (const auto& [type, reaction] : _view)
    if (reaction->Status() == SkillStatus::Running) out.push_back(type);
  return out;
}

bool UnitReactionManager::HasActiveReactions() const {
  for (const auto& [type, reaction] : _view)
    if (reaction->Status() == SkillStatus::Running) return true;
  return false;
}

void UnitReactionManager::InterruptAll() {
  // Emptied before the interruptions, so nothing they trigger can begin a record of the old
  // sequence.
  _reactionsQueue.clear();
  _pendingNext = false;
  for (ReactionType type : ActiveReactionTypes())
    if (IUnitReaction* reaction = GetReaction(type)) reaction->Interrupt();
}

void UnitReactionManager::TryStart(ReactionType type, const DamageObjectPtr& receivedDamage) {
  IUnitReaction* reaction = GetReaction(type);
  if (!reaction) return;
  ReactionDataBuilder visitor(_settings);
  reaction->Accept(visitor, receivedDamage);
  reaction->Begin();
}

void UnitReactionManager::TryStart(const std::vector<UnitReactionDataPtr>& sequence) {
  // New records line up behind those still waiting. Null ones are dropped here, which lets
  // StartNextQueued use a record without checking it.
  for (const UnitReactionDataPtr& record : sequence)
    if (record) _reactionsQueue.push_back(record);
  StartNextQueued();
}

IUnitReaction* UnitReactionManager::GetReaction(ReactionType type) const {
  for (const auto& [t, reaction] : _view)
    if (t == type) return reaction;
  return nullptr;
}

void UnitReactionManager::SetReactionState(ReactionType type, SkillStatus state) {
  if (state == SkillStatus::Success) {
    IUnitReaction* reaction = GetReaction(type);
    if (reaction && reaction->IsCompleting()) {
      _pendingNext = true;  // after its end step
    } else {
      // A Success set outside Complete has no end step to wait for, so the next record starts at
      // once.
      StartNextQueued();
    }
  } else if (state == SkillStatus::Failed) {
    _reactionsQueue.clear();
    _pendingNext = false;
  }
}

void UnitReactionManager::StartNextQueued() {
  if (_reactionsQueue.empty()) return;
  // Taken out of the queue before Begin, because Begin can raise a status that clears the queue or
  // starts the following record.
  UnitReactionDataPtr record = _reactionsQueue.front();
  _reactionsQueue.pop_front();
  if (IUnitReaction* reaction = GetReaction(record->Reaction())) reaction->Begin(record);
}

}  // namespace game
