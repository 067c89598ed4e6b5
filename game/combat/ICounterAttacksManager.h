#pragma once
// A unit's counter attacks as the handler chain sees them.

#include "game/core/SkillType.h"

namespace game {

class ICounterAttacksManager {
 public:
  virtual ~ICounterAttacksManager() = default;
  // Some counter attack is running.
  virtual bool HasActive() const = 0;
  // A counter attack takes the hit (and answers it): the chain stops.
  virtual bool TryBlock(SkillType skillInvoker, int priority) = 0;
};

}  // namespace game
