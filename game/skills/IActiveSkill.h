#pragma once
// What the combat side asks of one active skill of a unit. The skill framework implements it.

#include "game/skills/SkillType.h"

namespace game {

class IActiveSkill {
 public:
  virtual ~IActiveSkill() = default;
  virtual SkillType Type() const = 0;
  virtual SkillStatus Status() const = 0;
  // A skill that accepts the break priority is interrupted by this call and answers true.
  virtual bool TryInterrupt(int priority) = 0;
  virtual void Interrupt() = 0;
};

}  // namespace game
