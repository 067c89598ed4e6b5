#pragma once
// Waits for a reaction of a unit: Enter(reaction) keeps it (by pointer: it is the unit's own
// reaction, which goes on changing); Play checks its status at once and then once per frame
// and ends as soon as it is not Running (at once for a reaction that is not running, or
// none). Exit and Interrupt forget it.

#include "engine/routine/Routine.h"
#include "game/combat/IUnitReaction.h"
#include "game/skills/IPayloadSkillState.h"

namespace game {

class ReactionState : public IPayloadSkillState<IUnitReaction*> {
 public:
  void Enter(IUnitReaction* const& reaction) override { _reaction = reaction; }
  engine::Routine Play() override { return Run(this); }
  void Exit() override { _reaction = nullptr; }
  void Interrupt() override { _reaction = nullptr; }

 private:
  // Defined in one file: a routine's frame made in every file that includes this would be a
  // type defined many times over.
  static engine::Routine Run(ReactionState* state);

  IUnitReaction* _reaction = nullptr;
};

}  // namespace game
