#pragma once
// Builds a unit's active-skills registry: first the skills that depend on the unit
// (AddExtraSkills), then each entry of the preset's loadout in list order. A unit holds one
// skill per SkillName, so an extra whose model the loadout names too keeps the extra's
// instance (the entry's numbers, written into the model later, reach only its series
// length).
//
// The model of an entry: with a skill model, the entry's five numbers are written into that
// model asset and it is used; with a combo, a run-time attack model of the combo
// (ComboModel::CreateAttackModel) takes the entry's numbers; an entry with neither adds
// nothing. The registry built keeps every model it was given for its whole life (skills refer
// to their model).

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/skills/ActiveSkillsManager.h"
#include "game/skills/IActiveSkillsFactory.h"
#include "game/skills/SkillsList.h"

namespace game {

class AbstractUnit;

class AbstractActiveSkillsFactory : public IActiveSkillsFactory {
 public:
  // `preset`: the loadout of the unit's preset.
  AbstractActiveSkillsFactory(AbstractUnit* unit, SkillsList preset);

  std::shared_ptr<IActiveSkillsManager> Build() override;

 protected:
  // The registry being built, and the models it keeps alive.
  struct Building {
    ActiveSkillsManager& manager;
    std::vector<std::shared_ptr<ActiveSkillModel>>& models;
    // Adds the model's skill (once per SkillName) and keeps the model.
    void Add(const std::shared_ptr<ActiveSkillModel>& model);
  };
  virtual void AddExtraSkills(Building&) {}

  engine::Ref<AbstractUnit> _unit;
  SkillsList _preset;
};

}  // namespace game
