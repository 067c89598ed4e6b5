#pragma once
// One counter attack of a unit, made from its model by the counter-attacks factory.

#include "game/core/SkillType.h"

namespace game {

class ICounterAttack {
 public:
  virtual ~ICounterAttack() = default;
  // It owns the unit now: every hit plays no reaction until it ends.
  virtual bool IsActive() const = 0;
  // Seconds until it may fire again (0 when it may).
  virtual float Cooldown() const = 0;
  // Counters fired in the unit's life.
  virtual int UsageCount() const = 0;
  // Matching hits counted toward the next counter.
  virtual int TriggerAttemptsCount() const = 0;
  // Whether it takes a hit of that family and break priority (and then answers it).
  virtual bool TryBlock(SkillType type, int breakPriority) = 0;
  virtual void Block(SkillType type) = 0;
  virtual void Init() = 0;
  virtual void Remove() = 0;
};

}  // namespace game
