#pragma once
// The base of the hero's and the enemies' task managers: registers the unit's loadout with
// its skills manager and maps each entry's model (or combo) to the skill id it got.
//
// - Construction adds every entry of the loadout, in list order (AddSkill below).
// - AddSkill(entry): with a model, the entry's five numbers are written into that model asset
//   first (every later reader of the model sees them), then AddSkill(model); otherwise with a
//   combo, AddSkill(combo, entry); otherwise none.
// - AddSkill(model): a mapped model gives the skill of its id; otherwise the skills manager
//   adds it (a unit already holding a skill of that SkillName gives that skill's id), the model
//   is mapped to the id, and the skill of the id is given.
// - AddSkill(combo, entry): a mapped combo gives the skill of its id; otherwise a run-time
//   attack model of the combo (ComboModel::CreateAttackModel) gets the entry's numbers, is
//   added, and the combo is mapped to its id. The manager keeps its run-time models for its
//   whole life (skills refer to their model).
// - RemoveSkill(entry): the id mapped to the entry's model (or, without a model, its combo)
//   is dropped from the map and that skill is removed from the unit (interrupted when it
//   runs). An entry never added removes nothing.
// - GetPreparedSkill(entry): with a family, the subclass's GetPreparedSkill(family);
//   otherwise the skill of the entry's model, or of the id mapped to its combo, when it is
//   available; else none. GetSkill(entry): the same without the availability test.
// - Initialize and HandleEvent do nothing here.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/skills/ActiveSkillContainer.h"
#include "game/core/IActiveSkillsManager.h"

namespace game {

class AbstractUnit;

class AbstractSkillTaskManager : public ISkillTaskManager {
 public:
  AbstractSkillTaskManager(AbstractUnit* unit, std::shared_ptr<IActiveSkillsManager> skillsManager,
                           const std::vector<ActiveSkillContainer>& containers);
  AbstractSkillTaskManager(const AbstractSkillTaskManager&) = delete;
  AbstractSkillTaskManager& operator=(const AbstractSkillTaskManager&) = delete;

  AbstractUnit* Unit() const { return _unit.Get(); }
  IActiveSkillsManager* SkillsManager() const { return _skillsManager.get(); }

  void Initialize() override {}
  void HandleEvent(const std::string&, BUTTONSTATE) override {}
  using ISkillTaskManager::GetPreparedSkill;
  ActiveSkillPtr GetPreparedSkill(const ActiveSkillContainer& container) override;
  ActiveSkillPtr GetSkill(const ActiveSkillContainer& container) override;
  ActiveSkillPtr AddSkill(const ActiveSkillContainer& container) override;
  virtual ActiveSkillPtr AddSkill(const std::shared_ptr<ActiveSkillModel>& model);
  virtual ActiveSkillPtr AddSkill(const ComboModelPtr& combo, const ActiveSkillContainer& container);
  void RemoveSkill(const ActiveSkillContainer& container) override;

 protected:
  // The skill of the entry's model, or of the id mapped to its combo; null when neither.
  ActiveSkillPtr FindSkill(const ActiveSkillContainer& container) const;

  engine::Ref<AbstractUnit> _unit;
  std::shared_ptr<IActiveSkillsManager> _skillsManager;
  std::map<std::shared_ptr<ActiveSkillModel>, std::string> _skillModelsDictionary;
  std::map<ComboModelPtr, std::string> _skillCombosDictionary;

 private:
  ActiveSkillPtr AddContainer(const ActiveSkillContainer& container);

  std::vector<std::shared_ptr<ActiveSkillModel>> _runtimeModels;
};

}  // namespace game
