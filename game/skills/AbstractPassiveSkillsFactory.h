#pragma once
// Builds a unit's passive-skills manager: the preset's passive models first, then the skills
// that depend on the unit (ExtraPassiveSkills).
//
// Passive skills are not part of this build yet: Build gives a manager that holds no skill
// (Init, Clean and Tick do nothing), whatever the loadout lists.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/skills/IPassiveSkillsFactory.h"
#include "game/skills/SkillsList.h"

namespace game {

class AbstractUnit;

class AbstractPassiveSkillsFactory : public IPassiveSkillsFactory {
 public:
  // `preset`: the loadout of the unit's preset.
  AbstractPassiveSkillsFactory(AbstractUnit* unit, SkillsList preset);

  std::shared_ptr<IPassiveSkillsManager> Build() override;

  // The SkillNames of the passive models the unit gets beyond its preset, in order.
  virtual std::vector<std::string> ExtraPassiveSkills() const { return {}; }

 protected:
  engine::Ref<AbstractUnit> _unit;
  SkillsList _preset;
};

}  // namespace game
