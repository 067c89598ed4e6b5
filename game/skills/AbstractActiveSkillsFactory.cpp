/*
 * Builds a unit's skill registry: AddExtraSkills goes first, then each preset entry adds its own
 * model or one made from its combo. The manager gets raw model pointers, while the owning pointers
 * are kept beside it.
 */
#include "game/skills/AbstractActiveSkillsFactory.h"

#include "game/units/AbstractUnit.h"

namespace game {

namespace {

// The registry together with the models its skills refer to.
struct ManagerWithModels {
  explicit ManagerWithModels(AbstractUnit* unit) : manager(unit) {}
  ActiveSkillsManager manager;
  std::vector<std::shared_ptr<ActiveSkillModel>> models;
};

}  // namespace

AbstractActiveSkillsFactory::AbstractActiveSkillsFactory(AbstractUnit* unit, SkillsList preset)
    : _unit(unit), _preset(std::move(preset)) {}

void AbstractActiveSkillsFactory::Building::Add(const std::shared_ptr<ActiveSkillModel>& model) {
  if (!model) return;
  models.push_back(model);
  manager.Add(model.get());
}

std::shared_ptr<IActiveSkillsManager> AbstractActiveSkillsFactory::Build() {
  auto built = std::make_shared<ManagerWithModels>(_unit.Get());
  Building building{built->manager, built->models};
  AddExtraSkills(building);
  for (const ActiveSkillContainer& container : _preset.activeSkills) {
    if (container.skillModel) {
      // Applied before adding, because AbstractActiveSkillBase copies cooldowns and priorities
      // when it is constructed.
      container.ApplyNumbers(*container.skillModel);
      building.Add(container.skillModel);
    } else if (container.combo) {
      std::shared_ptr<ActiveSkillModel> model = ComboModel::CreateAttackModel(container.combo);
      if (!model) continue;
      container.ApplyNumbers(*model);
      building.Add(model);
    }
  }
  // Points at the manager but shares ownership of the whole block, so the models live as long as
  // the result is held.
  return std::shared_ptr<IActiveSkillsManager>(built, &built->manager);
}

}  // namespace game
