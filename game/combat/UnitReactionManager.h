#pragma once
// The reactions of one unit (one object per type, in the type order of
// UnitReactionUtility::GetReactions) and the queue of a hit's reaction sequence.
// - TryStart(type, dmg): the reaction's record comes from a ReactionDataBuilder visit, then
//   Begin().
// - TryStart(sequence): queues every record, then begins the first.
// - A reaction's Success begins the next queued record once the finished reaction's end step
//   has returned; a Failed one empties the queue. ReactionSwitchState(type, status) is raised
//   for every status change, before the reaction's end step.
// - ReactionStarted (static; unit, type): every reaction of every unit that turns Running,
//   so one listener (the run's summary) hears them all.
// - InterruptAll: empties the queue, then interrupts every Running reaction (a snapshot).

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/UnitReactionSettings.h"

namespace game {

class AbstractUnit;

class UnitReactionManager : public IUnitReactionManager {
 public:
  UnitReactionManager(AbstractUnit* unit, const UnitReactionSettings& settings);
  ~UnitReactionManager() override;
  UnitReactionManager(const UnitReactionManager&) = delete;
  UnitReactionManager& operator=(const UnitReactionManager&) = delete;

  static inline engine::Event<AbstractUnit*, ReactionType> ReactionStarted;

  engine::Event<ReactionType, SkillStatus>& ReactionSwitchState() override { return _reactionSwitchState; }
  const std::vector<std::pair<ReactionType, IUnitReaction*>>& Reactions() const override { return _view; }
  std::vector<ReactionType> ActiveReactionTypes() const override;
  bool HasActiveReactions() const override;
  void InterruptAll() override;
  void TryStart(ReactionType type, const DamageObjectPtr& receivedDamage) override;
  void TryStart(const std::vector<UnitReactionDataPtr>& sequence) override;
  IUnitReaction* GetReaction(ReactionType type) const override;

  const UnitReactionSettings& Settings() const { return _settings; }

 private:
  void SetReactionState(ReactionType type, SkillStatus state);
  void StartNextQueued();

  engine::Ref<AbstractUnit> _unit;
  UnitReactionSettings _settings;
  std::deque<UnitReactionDataPtr> _reactionsQueue;
  std::vector<std::pair<ReactionType, std::unique_ptr<IUnitReaction>>> _reactions;
  std::vector<std::pair<ReactionType, IUnitReaction*>> _view;
  engine::Event<ReactionType, SkillStatus> _reactionSwitchState;
  bool _pendingNext = false;
};

}  // namespace game
