#pragma once
// The maker of a skill state machine's states.

#include <memory>
#include <typeindex>

#include "game/skills/IExitableSkillState.h"

namespace game {

class ISkillStatesFactory {
 public:
  virtual ~ISkillStatesFactory() = default;
  // A new state object of exactly `type` on every call; null for a type the factory does
  // not make (a subclass of a known state type is not that type).
  virtual std::shared_ptr<IExitableSkillState> GetState(std::type_index type) = 0;
};

}  // namespace game
