#pragma once
// A preset's loadout: the active entries and the passive models, both empty at first.

#include <memory>
#include <vector>

#include "game/skills/ActiveSkillContainer.h"

namespace game {

struct PassiveSkillModel;

struct SkillsList {
  std::vector<ActiveSkillContainer> activeSkills;
  std::vector<std::shared_ptr<PassiveSkillModel>> passiveSkills;
};

}  // namespace game
