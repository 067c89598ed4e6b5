#pragma once
// Builds a unit's passive-skills manager: a new PassiveSkillsManager holding the preset's
// passive models first (list order), then the models the unit gets beyond its preset
// (ExtraPassiveSkills, by SkillName, found in the game's passive model catalogue; a name the
// catalogue lacks is logged and left out). One skill per SkillName.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/skills/IPassiveSkillsFactory.h"
#include "game/skills/SkillsList.h"

namespace game {

class AbstractUnit;
class PassiveSkillModelCatalogue;

class AbstractPassiveSkillsFactory : public IPassiveSkillsFactory {
 public:
  // `preset`: the loadout of the unit's preset. `catalogue` null: the game's.
  AbstractPassiveSkillsFactory(AbstractUnit* unit, SkillsList preset,
                               std::shared_ptr<const PassiveSkillModelCatalogue> catalogue = nullptr);

  std::shared_ptr<IPassiveSkillsManager> Build() override;

  // The SkillNames of the passive models the unit gets beyond its preset, in order.
  virtual std::vector<std::string> ExtraPassiveSkills() const { return {}; }

 protected:
  // Models made for the unit itself, after the extras (an enemy's stages).
  virtual std::vector<std::shared_ptr<const PassiveSkillModel>> RunTimeModels() const { return {}; }

  engine::Ref<AbstractUnit> _unit;
  SkillsList _preset;
  std::shared_ptr<const PassiveSkillModelCatalogue> _catalogue;
};

}  // namespace game
