/*
 * Finds a maker by exact type and runs it on the unit, which may be gone by then and reach the
 * maker as null.
 */
#include "game/skills/AbstractSkillStatesFactory.h"

#include "game/units/AbstractUnit.h"

namespace game {

AbstractSkillStatesFactory::AbstractSkillStatesFactory(AbstractUnit* unit) : _unit(unit) {}

AbstractUnit* AbstractSkillStatesFactory::Unit() const { return _unit.Get(); }

std::shared_ptr<IExitableSkillState> AbstractSkillStatesFactory::GetState(std::type_index type) {
  for (const auto& [stateType, maker] : _makers)
    if (stateType == type) return maker(_unit.Get());
  return nullptr;
}

}  // namespace game
