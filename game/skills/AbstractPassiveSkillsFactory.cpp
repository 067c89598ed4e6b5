/*
 * Collects passive models from three sources into one manager, and Build makes a new manager on
 * each call. The virtual hooks ExtraPassiveSkills and RunTimeModels are called from Build, not
 * from the constructor, so a subclass's overrides are in force.
 */
#include "game/skills/AbstractPassiveSkillsFactory.h"

#include "engine/core/Debug.h"
#include "game/skills/passive/PassiveSkillModelCatalogue.h"
#include "game/skills/passive/PassiveSkillsManager.h"
#include "game/units/AbstractUnit.h"

namespace game {

AbstractPassiveSkillsFactory::AbstractPassiveSkillsFactory(AbstractUnit* unit, SkillsList preset,
                                                           std::shared_ptr<const PassiveSkillModelCatalogue> catalogue)
    : _unit(unit), _preset(std::move(preset)), _catalogue(std::move(catalogue)) {}

std::shared_ptr<IPassiveSkillsManager> AbstractPassiveSkillsFactory::Build() {
  auto manager = std::make_shared<PassiveSkillsManager>(_unit.Get());
  for (const auto& model : _preset.passiveSkills) manager->Add(model);
  // The default catalogue is asked for at build time, and only when the constructor was given
  // none.
  const auto catalogue = _catalogue ? _catalogue : PassiveSkillModelCatalogue::Default();
  for (const std::string& name : ExtraPassiveSkills()) {
    if (auto model = catalogue->FindModel(name))
      manager->Add(model);
    else
      engine::Debug::LogError("Passive skill " + name + " is not among the passive skill models");
  }
  for (const auto& model : RunTimeModels()) manager->Add(model);
  return manager;
}

}  // namespace game
