#pragma once
// One entry of a unit's loadout. With a skill model, the entry's five numbers (cooldown,
// cooldownInAttacksSeries, attackSeriesCount, breakPriority, globalAttackPriority) are written
// into that model asset when the entry is added, so the last entry naming a model decides its
// numbers for every unit made afterwards. Without a model, a combo makes the entry a basic
// combo attack (ComboModel). A non-empty family asks for any prepared skill of that family
// instead of this entry's own skill.

#include <memory>
#include <string>

#include "game/core/ActiveSkillModel.h"
#include "game/skills/ComboModel.h"

namespace game {

struct ActiveSkillContainer {
  float cooldown = 0;
  float cooldownInAttacksSeries = 0;
  int attackSeriesCount = 0;
  int breakPriority = 0;
  int globalAttackPriority = 0;
  std::string family;
  std::shared_ptr<ActiveSkillModel> skillModel;
  ComboModelPtr combo;

  // Writes the five numbers into `model`.
  void ApplyNumbers(ActiveSkillModel& model) const {
    model.cooldown = cooldown;
    model.breakPriority = breakPriority;
    model.globalAttackPriority = globalAttackPriority;
    model.cooldownInAttacksSeries = cooldownInAttacksSeries;
    model.attackSeriesCount = attackSeriesCount;
  }
};

}  // namespace game
