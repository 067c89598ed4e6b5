/*
 * Keeps two maps from content objects to skill ids, so that a repeated add gives the same skill
 * and a removal finds the right one. The maps are keyed by pointer, not by content. A skill model
 * comes before a combo on every path, so an entry that has both is never mapped by its combo.
 */
#include "game/skills/AbstractSkillTaskManager.h"

#include "game/units/AbstractUnit.h"

namespace game {

AbstractSkillTaskManager::AbstractSkillTaskManager(AbstractUnit* unit,
                                                   std::shared_ptr<IActiveSkillsManager> skillsManager,
                                                   const std::vector<ActiveSkillContainer>& containers)
    : _unit(unit), _skillsManager(std::move(skillsManager)) {
  // The subclass is not built yet: these are the base's own adds.
  for (const ActiveSkillContainer& container : containers) AddContainer(container);
}

ActiveSkillPtr AbstractSkillTaskManager::AddSkill(const ActiveSkillContainer& container) {
  return AddContainer(container);
}

// Shared by the constructor and the public AddSkill. The AddSkill calls inside are virtual, so a
// subclass's overrides take part only once construction is over.
ActiveSkillPtr AbstractSkillTaskManager::AddContainer(const ActiveSkillContainer& container) {
  if (container.skillModel) {
    // Runs even when the model is mapped already, so adding an entry again still renews the
    // model's numbers.
    container.ApplyNumbers(*container.skillModel);
    return AddSkill(container.skillModel);
  }
  if (container.combo) return AddSkill(container.combo, container);
  return nullptr;
}

ActiveSkillPtr AbstractSkillTaskManager::AddSkill(const std::shared_ptr<ActiveSkillModel>& model) {
  if (!model || !_skillsManager) return nullptr;
  if (auto it = _skillModelsDictionary.find(model); it != _skillModelsDictionary.end())
    return _skillsManager->Get(it->second);
  const std::string id = _skillsManager->Add(model.get());
  if (!id.empty()) _skillModelsDictionary[model] = id;
  return _skillsManager->Get(id);
}

ActiveSkillPtr AbstractSkillTaskManager::AddSkill(const ComboModelPtr& combo, const ActiveSkillContainer& container) {
  if (!combo || !_skillsManager) return nullptr;
  // A repeated add returns before ApplyNumbers, so a mapped combo keeps the numbers of the entry
  // that first added it.
  if (auto it = _skillCombosDictionary.find(combo); it != _skillCombosDictionary.end())
    return _skillsManager->Get(it->second);
  std::shared_ptr<ActiveSkillModel> model = ComboModel::CreateAttackModel(combo);
  if (!model) return nullptr;
  container.ApplyNumbers(*model);
  const std::string id = _skillsManager->Add(model.get());
  // With an empty id the combo stays unmapped and the new model is not kept, so a later add starts
  // afresh.
  if (id.empty()) return _skillsManager->Get(id);
  // Add received only a raw pointer; this list holds the owning one. RemoveSkill leaves it here.
  _runtimeModels.push_back(std::move(model));
  _skillCombosDictionary[combo] = id;
  return _skillsManager->Get(id);
}

void AbstractSkillTaskManager::RemoveSkill(const ActiveSkillContainer& container) {
  if (!_skillsManager) return;
  std::string id;
  if (container.skillModel) {
    auto it = _skillModelsDictionary.find(container.skillModel);
    if (it == _skillModelsDictionary.end()) return;
    // Copied before the erase, which destroys the mapped string.
    id = it->second;
    _skillModelsDictionary.erase(it);
  } else if (container.combo) {
    auto it = _skillCombosDictionary.find(container.combo);
    if (it == _skillCombosDictionary.end()) return;
    id = it->second;
    _skillCombosDictionary.erase(it);
  } else {
    return;
  }
  _skillsManager->Remove(id);
}

ActiveSkillPtr AbstractSkillTaskManager::FindSkill(const ActiveSkillContainer& container) const {
  if (!_skillsManager) return nullptr;
  // Asks by model rather than through the map, so the answer does not depend on this class having
  // added the skill.
  if (container.skillModel) return _skillsManager->Get(container.skillModel.get());
  if (!container.combo) return nullptr;
  auto it = _skillCombosDictionary.find(container.combo);
  return it == _skillCombosDictionary.end() ? nullptr : _skillsManager->Get(it->second);
}

ActiveSkillPtr AbstractSkillTaskManager::GetPreparedSkill(const ActiveSkillContainer& container) {
  if (!container.family.empty()) return GetPreparedSkill(container.family);
  ActiveSkillPtr skill = FindSkill(container);
  return skill && skill->IsAvailable() ? skill : nullptr;
}

ActiveSkillPtr AbstractSkillTaskManager::GetSkill(const ActiveSkillContainer& container) {
  // A family still goes to the prepared lookup; only an entry without one skips the availability
  // test.
  if (!container.family.empty()) return GetPreparedSkill(container.family);
  return FindSkill(container);
}

}  // namespace game
