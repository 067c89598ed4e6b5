#pragma once
// The skills that one level of an owned skill grants: active and passive models, both empty
// at first.

#include <memory>
#include <vector>

#include "game/core/ActiveSkillModel.h"

namespace game {

struct PassiveSkillModel;

struct SkillsStorage {
  std::vector<std::shared_ptr<ActiveSkillModel>> activeSkills;
  std::vector<std::shared_ptr<PassiveSkillModel>> passiveSkills;
};

}  // namespace game
