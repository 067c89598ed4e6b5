/*
 * Keeps one unit's skills in a single list and answers each lookup by walking it from the front.
 * Add makes an instance from a model, and either the returned id or the model leads Get, Use and
 * Remove back to that instance. Lookups by model compare key strings, not model pointers.
 * Interrupting a skill can change the list in the middle of a call, so Reset and RemoveSkill hold
 * shared pointers and carry no iterator across an interrupt.
 */
#include "game/skills/ActiveSkillsManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/skills/EmptySkill.h"
#include "game/units/AbstractUnit.h"

namespace game {

ActiveSkillsManager::ActiveSkillsManager(AbstractUnit* unit) : _unit(unit) {}

void ActiveSkillsManager::Clean() {
  Reset();
  _allSkills.clear();
}

// The pointers are borrowed: the list keeps ownership, so a caller that may outlast a Remove or
// Clean needs a shared pointer from Get or FirstHeld instead.
std::vector<IActiveSkill*> ActiveSkillsManager::AllSkills() const {
  std::vector<IActiveSkill*> skills;
  skills.reserve(_allSkills.size());
  for (const ActiveSkillPtr& skill : _allSkills) skills.push_back(skill.get());
  return skills;
}

IActiveSkill* ActiveSkillsManager::FirstSkill(SkillMatch match) const {
  for (const ActiveSkillPtr& skill : _allSkills)
    if (match(skill.get())) return skill.get();
  return nullptr;
}

ActiveSkillPtr ActiveSkillsManager::FirstHeld(SkillMatch match) const {
  // Ids are unique in a registry, so the skill found is the one Get(its id) answers.
  for (const ActiveSkillPtr& skill : _allSkills)
    if (match(skill.get())) return skill;
  return nullptr;
}

bool ActiveSkillsManager::AnyRunning() const {
  for (const ActiveSkillPtr& skill : _allSkills)
    if (skill->Status() == SkillStatus::Running) return true;
  return false;
}

std::vector<IActiveSkill*> ActiveSkillsManager::ActiveSkills() const {
  std::vector<IActiveSkill*> running;
  for (const ActiveSkillPtr& skill : _allSkills)
    if (skill->Status() == SkillStatus::Running) running.push_back(skill.get());
  return running;
}

void ActiveSkillsManager::Reset() {
  // Keep the skills alive while they are interrupted: a listener may remove them.
  std::vector<ActiveSkillPtr> running;
  // The set is fixed before the first interrupt, so a skill that a listener starts during this
  // pass is not interrupted by it.
  for (const ActiveSkillPtr& skill : _allSkills)
    if (skill->Status() == SkillStatus::Running) running.push_back(skill);
  for (const ActiveSkillPtr& skill : running) skill->Interrupt();
}

std::string ActiveSkillsManager::Add(const ActiveSkillModel* model) {
  if (!model) return {};
  const std::string key = model->SkillName();
  // Adding a held key gives back its id and leaves the counter alone. With the counter at 3, a
  // first add of "Dash" gives "Dash_3" and moves it to 4; a second add gives "Dash_3" again.
  if (ActiveSkillPtr held = FindByKey(key)) return held->Id();
  ActiveSkillPtr skill = model->CreateSkill(_unit.Get());
  // Nothing has changed yet at this point: a failed creation uses up no index, and the empty id it
  // returns matches no skill in Get or Remove.
  if (!skill) {
    engine::Debug::LogError(engine::Format("Skill model {0} created no skill", key));
    return {};
  }
  skill->Id(engine::Format("{0}_{1}", skill->Key(), skillIndex));
  ++skillIndex;
  _allSkills.push_back(skill);
  return skill->Id();
}

void ActiveSkillsManager::Remove(const ActiveSkillModel* model) {
  if (!model) return;
  RemoveSkill(FindByKey(model->SkillName()));
}

void ActiveSkillsManager::Remove(const std::string& id) {
  if (id.empty()) return;
  RemoveSkill(FindById(id));
}

// Both callers pass the temporary that FindByKey or FindById returned, not an element of
// _allSkills, so the reference stays valid while the list changes and through the erase.
void ActiveSkillsManager::RemoveSkill(const ActiveSkillPtr& skill) {
  if (!skill) return;
  if (skill->Status() == SkillStatus::Running) skill->Interrupt();
  // Found again by identity: the interrupt's listeners may have changed the list.
  auto it = std::find(_allSkills.begin(), _allSkills.end(), skill);
  if (it != _allSkills.end()) _allSkills.erase(it);
}

ActiveSkillPtr ActiveSkillsManager::Get(const ActiveSkillModel* model) const {
  ActiveSkillPtr skill = model ? FindByKey(model->SkillName()) : nullptr;
  return skill ? skill : std::make_shared<EmptySkill>();
}

ActiveSkillPtr ActiveSkillsManager::Get(const std::string& id) const {
  ActiveSkillPtr skill = id.empty() ? nullptr : FindById(id);
  return skill ? skill : std::make_shared<EmptySkill>();
}

ActiveSkillPtr ActiveSkillsManager::Use(const ActiveSkillModel* model) {
  ActiveSkillPtr skill = Get(model);
  skill->Use();
  return skill;
}

ActiveSkillPtr ActiveSkillsManager::Use(const std::string& id) {
  ActiveSkillPtr skill = Get(id);
  skill->Use();
  return skill;
}

SkillStatus ActiveSkillsManager::GetSkillStatus(const ActiveSkillModel* model) const {
  // Checked here because Get would answer a null model with an EmptySkill and log nothing.
  if (!model) {
    engine::Debug::LogError("You try check skill status by empty model");
    return SkillStatus::Inactive;
  }
  return Get(model)->Status();
}

ActiveSkillPtr ActiveSkillsManager::FindByKey(const std::string& key) const {
  for (const ActiveSkillPtr& skill : _allSkills)
    if (skill->Key() == key) return skill;
  return nullptr;
}

ActiveSkillPtr ActiveSkillsManager::FindById(const std::string& id) const {
  for (const ActiveSkillPtr& skill : _allSkills)
    if (skill->Id() == id) return skill;
  return nullptr;
}

}  // namespace game
