#pragma once
// Builds a unit's active skills (its loadout plus the skills that depend on the unit).

#include <memory>

#include "game/core/IActiveSkillsManager.h"

namespace game {

class IActiveSkillsFactory {
 public:
  virtual ~IActiveSkillsFactory() = default;
  virtual std::shared_ptr<IActiveSkillsManager> Build() = 0;
};

}  // namespace game
