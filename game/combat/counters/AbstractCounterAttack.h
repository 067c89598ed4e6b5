#pragma once
// What every counter attack shares: when it takes a hit, the counts and the cooldown.
//
// TryBlock(type, breakPriority), in order:
//  1. logs "Try start block {type} {held}" + " {holds Attack}" + " {holds AirCombo}" +
//     " priority model:{limit} attack:{breakPriority} " (while a log sink listens);
//  2. refuses when: triggerSkills lacks a flag of `type` (a type of 0 matches nothing); a
//     reaction of invalidReactions runs; the cooldown is not over; breakPriority is above
//     attackBreakPriorityLimit; counterActionsMaxCount > 0 and that many have fired;
//  3. a gap of resetTriggersCountDelay or more since the last matching hit restarts the count;
//  4. counts the hit; refuses while fewer than triggersCountBeforeAction were counted;
//  5. Block(type) and accepts.
// Block(type): the count restarts; one more in the burst and in the unit's life; a full burst
// (counterActionsBeforeCooldown) starts the cooldown; every reaction and every running skill of
// the unit is interrupted; then the counter becomes active (after those interruptions, so the
// end of an earlier dodge or block does not end it) and OnBlock answers the hit.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/ReactionType.h"
#include "game/combat/counters/CounterAttackModel.h"
#include "game/combat/counters/ICounterAttack.h"

namespace game {

class AbstractUnit;
class CombatManager;

class AbstractCounterAttack : public ICounterAttack {
 public:
  // Every block of every unit's counter attacks (the blocking unit), for the run's counters.
  static inline engine::Event<AbstractUnit*> Blocked;

  AbstractCounterAttack(CounterAttackModelPtr model, AbstractUnit* unit);

  bool IsActive() const override { return _isActive; }
  float Cooldown() const override;
  int UsageCount() const override { return blocksCount; }
  int TriggerAttemptsCount() const override { return executeAttemptsCount; }
  bool TryBlock(SkillType type, int breakPriority) override;
  void Block(SkillType type) override;
  void Init() override {}
  void Remove() override {}

  const CounterAttackModel& Model() const { return *model; }

 protected:
  virtual void OnBlock(SkillType type) = 0;
  // Ends the counter (it no longer owns the unit's hits).
  void OnBlockComplete() { _isActive = false; }
  void Activate() { _isActive = true; }
  AbstractUnit* Unit() const { return unit.Get(); }
  CombatManager* Hub() const;

  CounterAttackModelPtr model;
  engine::Ref<AbstractUnit> unit;
  float nextUsageTime = 0;
  int executeCount = 0;
  int blocksCount = 0;
  int executeAttemptsCount = 0;
  float lastExecuteAttempt = 0;
  std::vector<ReactionType> invalidReactions{ReactionType::Knockdown,    ReactionType::FallDown,
                                             ReactionType::GroundHit,    ReactionType::HitKnockdown,
                                             ReactionType::PoisonHit,    ReactionType::TweedLand,
                                             ReactionType::TweenFallDown};

 private:
  bool InInvalidReaction() const;

  bool _isActive = false;
};

}  // namespace game
