#pragma once
// The last state of a skill's routine: Enter(skill) completes the skill (SkillComplete, which
// also stops the routine this state runs in). Play ends at once; Exit and Interrupt do
// nothing. The skill goes by pointer: completing changes it.

#include "game/core/IActiveSkill.h"
#include "game/skills/IPayloadSkillState.h"

namespace game {

class CompleteSkill : public IPayloadSkillState<IActiveSkill*> {
 public:
  void Enter(IActiveSkill* const& skill) override {
    if (skill) skill->SkillComplete();
  }
  engine::Routine Play() override { return Nothing(); }
  void Exit() override {}
  void Interrupt() override {}

 private:
  static engine::Routine Nothing() { co_return; }
};

}  // namespace game
