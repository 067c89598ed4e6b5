#pragma once
// A unit's counter attacks as the handler chain, the unit factory and the weapons see them.

#include "game/combat/counters/CounterAttackModel.h"
#include "game/core/SkillType.h"

namespace game {

class ICounterAttacksManager {
 public:
  virtual ~ICounterAttacksManager() = default;
  // Some counter attack is running.
  virtual bool HasActive() const = 0;
  // A counter attack takes the hit (and answers it): the chain stops.
  virtual bool TryBlock(SkillType skillInvoker, int priority) = 0;
  // A new counter for a model not held yet (made by the factory, then its Init).
  virtual void Add(CounterAttackModelPtr model) = 0;
  // The model's counter is removed (its Remove) when held.
  virtual void Remove(const CounterAttackModelPtr& model) = 0;
};

}  // namespace game
