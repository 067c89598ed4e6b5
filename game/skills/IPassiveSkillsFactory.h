#pragma once
// Builds a unit's passive skills (its loadout plus the skills that depend on the unit).

#include <memory>

#include "game/core/IActiveSkillsManager.h"

namespace game {

class IPassiveSkillsFactory {
 public:
  virtual ~IPassiveSkillsFactory() = default;
  virtual std::shared_ptr<IPassiveSkillsManager> Build() = 0;
};

}  // namespace game
