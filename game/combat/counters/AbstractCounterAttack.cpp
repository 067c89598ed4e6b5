/*
 * Decides whether a unit answers a hit with its counter attack, and carries out the shared part of
 * that answer. TryBlock filters and counts hits; once enough have come in close succession it
 * calls Block, which updates the counts, clears the unit's reactions and skills, and leaves the
 * answer itself to OnBlock in the derived class. Time is measured with the engine clock.
 */
#include "game/combat/counters/AbstractCounterAttack.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "game/combat/CombatManager.h"
#include "game/combat/DamageArguments.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/reactions/KnockdownReactionSteps.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitUtility.h"

namespace game {

// A missing model is replaced by a default one, so the other methods use the model without a null
// check.
AbstractCounterAttack::AbstractCounterAttack(CounterAttackModelPtr model, AbstractUnit* unit)
    : model(model ? std::move(model) : std::make_shared<CounterAttackModel>()), unit(unit) {}

CombatManager* AbstractCounterAttack::Hub() const { return CombatManager::Of(unit.Get()); }

// Time left, never negative: with nextUsageTime 12 it gives 2 at time 10 and 0 at time 13.
float AbstractCounterAttack::Cooldown() const { return std::max(0.0f, nextUsageTime - engine::Time::time()); }

bool AbstractCounterAttack::InInvalidReaction() const {
  CombatManager* hub = Hub();
  IUnitReactionManager* reactions = hub ? hub->ReactionManager() : nullptr;
  if (!reactions) return false;
  for (ReactionType type : reactions->ActiveReactionTypes())
    if (std::find(invalidReactions.begin(), invalidReactions.end(), type) != invalidReactions.end()) return true;
  return false;
}

bool AbstractCounterAttack::TryBlock(SkillType type, int breakPriority) {
  const CounterAttackModel& m = *model;
  const bool holds = HasAllFlags(m.triggerSkills, type);
  if (DamageLogging())
    engine::Debug::Trace(engine::Format("Try start block {0} {1}", SkillTypeText(type), holds) +
                       engine::Format(" {0}", HasAllFlags(m.triggerSkills, SkillType::Attack)) +
                       engine::Format(" {0}", HasAllFlags(m.triggerSkills, SkillType::AirCombo)) +
                       engine::Format(" priority model:{0} attack:{1} ", m.attackBreakPriorityLimit, breakPriority));
  // A hit refused here is not counted and does not move lastExecuteAttempt. Equal priority still
  // passes: a limit of 2 accepts 2 and refuses 3.
  if (!holds || InInvalidReaction() || Cooldown() > 0 || breakPriority > m.attackBreakPriorityLimit ||
      (m.counterActionsMaxCount > 0 && blocksCount >= m.counterActionsMaxCount))
    return false;
  const float now = engine::Time::time();
  // The gap is measured from the previous counted hit. With a delay of 2 and 3 triggers needed,
  // hits at 10, 11 and 12 block on the third, while hits at 10, 11 and 13 restart the count at 1.
  if (now >= lastExecuteAttempt + m.resetTriggersCountDelay) executeAttemptsCount = 0;
  lastExecuteAttempt = now;
  ++executeAttemptsCount;
  if (executeAttemptsCount < m.triggersCountBeforeAction) return false;
  Block(type);
  return true;
}

void AbstractCounterAttack::Block(SkillType type) {
  executeAttemptsCount = 0;
  ++executeCount;
  ++blocksCount;
  // With 2 actions before a cooldown of 5, a second block at time 20 sets nextUsageTime to 25.
  if (executeCount >= model->counterActionsBeforeCooldown) {
    executeCount = 0;
    nextUsageTime = engine::Time::time() + model->cooldown;
  }
  if (CombatManager* hub = Hub())
    if (IUnitReactionManager* reactions = hub->ReactionManager()) reactions->InterruptAll();
  KnockdownReactionSteps::InterruptActiveSkills(Unit());
  Activate();
  UnitUtility::NotifyEnemyBehaviour(Unit(), "CounterAttack");
  if (!Blocked.Empty()) Blocked.Raise(Unit());
  // Comes last, so a derived class may call OnBlockComplete right here without Activate switching
  // the counter on again.
  OnBlock(type);
}

}  // namespace game
