#pragma once
// A state of a skill's state machine, as the machine ends it. Play is the state's timed
// routine, run nested in the owning skill's routine; Exit ends the state normally and
// Interrupt cuts it short (the machine calls one of them, never both).

#include "engine/routine/Routine.h"

namespace game {

class IExitableSkillState {
 public:
  virtual ~IExitableSkillState() = default;
  virtual void Exit() = 0;
  virtual engine::Routine Play() = 0;
  virtual void Interrupt() = 0;
};

}  // namespace game
