#pragma once
// A preset's loadout: the active entries and the passive models, both empty at first, and
// the preset's stages (bosses; empty for most units), shared by every unit of the preset.

#include <memory>
#include <vector>

#include "game/skills/ActiveSkillContainer.h"

namespace game {

struct PassiveSkillModel;
struct UnitStage;

struct SkillsList {
  std::vector<ActiveSkillContainer> activeSkills;
  std::vector<std::shared_ptr<PassiveSkillModel>> passiveSkills;
  std::shared_ptr<const std::vector<UnitStage>> stages;
};

}  // namespace game
