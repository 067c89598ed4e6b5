#pragma once
// The default states factory of a unit's skills; a skill may bring its own subclass of
// AbstractSkillStatesFactory instead.

#include "game/skills/AbstractSkillStatesFactory.h"

namespace game {

class BaseSkillStatesFactory : public AbstractSkillStatesFactory {
 public:
  explicit BaseSkillStatesFactory(AbstractUnit* unit) : AbstractSkillStatesFactory(unit) {}
};

}  // namespace game
