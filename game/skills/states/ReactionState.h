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
  static engine::Routine Run(ReactionState* state) {
    co_await engine::While([state] { return state->_reaction && state->_reaction->Status() == SkillStatus::Running; });
  }

  IUnitReaction* _reaction = nullptr;
};

}  // namespace game
