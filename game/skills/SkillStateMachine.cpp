/*
 * Ends a skill's active state, normally or cut short, with the machine already idle by the time
 * the state is told.
 */
#include "game/skills/SkillStateMachine.h"

#include "game/skills/BaseSkillStatesFactory.h"

namespace game {

SkillStateMachine::SkillStateMachine(std::shared_ptr<ISkillStatesFactory> factory) : _factory(std::move(factory)) {}

SkillStateMachine::SkillStateMachine(AbstractUnit* unit)
    : _factory(std::make_shared<BaseSkillStatesFactory>(unit)) {}

void SkillStateMachine::ExitActive() {
  // Taken out first: a state's Exit may enter the machine again.
  std::shared_ptr<IExitableSkillState> previous = std::move(_activeState);
  _activeState.reset();
  if (previous) previous->Exit();
}

void SkillStateMachine::Exit() { ExitActive(); }

void SkillStateMachine::Interrupt() {
  // Same order as in ExitActive: clearing the slot after the call would drop a state that the
  // interrupted one had entered.
  std::shared_ptr<IExitableSkillState> previous = std::move(_activeState);
  _activeState.reset();
  if (previous) previous->Interrupt();
}

}  // namespace game
