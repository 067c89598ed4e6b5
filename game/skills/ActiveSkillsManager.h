#pragma once
// A unit's registry of active skill instances.
//
// - A skill's Key is its model's SkillName: a unit holds at most one instance per Key, so
//   two models of one type and key stand for one skill.
// - Ids are "{Key}_{skillIndex}" with the counter's value when the skill was added; the
//   counter starts at 0, counts every add and is never reset (not even by Clean), so ids
//   given after a Clean never repeat earlier ones.
// - A missing skill is never null: Get and Use give a new EmptySkill on every miss.
// - Remove interrupts a Running skill before it leaves the list. Reset interrupts every
//   Running skill; Clean is Reset followed by emptying the list; Init does nothing.
// - AllSkills gives the held skills in the order added; ActiveSkills a new list of the
//   Running ones in that order on every call, so interrupting them while walking it is safe.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/IActiveSkillsManager.h"

namespace game {

class AbstractUnit;

class ActiveSkillsManager : public IActiveSkillsManager {
 public:
  explicit ActiveSkillsManager(AbstractUnit* unit);

  void Init() override {}
  void Clean() override;

  std::vector<IActiveSkill*> AllSkills() const override;
  IActiveSkill* FirstSkill(SkillMatch match) const override;
  ActiveSkillPtr FirstHeld(SkillMatch match) const override;
  bool AnyRunning() const override;
  std::vector<IActiveSkill*> ActiveSkills() const override;
  void Reset() override;
  std::string Add(const ActiveSkillModel* model) override;
  void Remove(const ActiveSkillModel* model) override;
  void Remove(const std::string& id) override;
  ActiveSkillPtr Get(const ActiveSkillModel* model) const override;
  ActiveSkillPtr Get(const std::string& id) const override;
  ActiveSkillPtr Use(const ActiveSkillModel* model) override;
  ActiveSkillPtr Use(const std::string& id) override;
  SkillStatus GetSkillStatus(const ActiveSkillModel* model) const override;

  AbstractUnit* Unit() const { return _unit.Get(); }

 private:
  ActiveSkillPtr FindByKey(const std::string& key) const;
  ActiveSkillPtr FindById(const std::string& id) const;
  void RemoveSkill(const ActiveSkillPtr& skill);

  engine::Ref<AbstractUnit> _unit;
  std::vector<ActiveSkillPtr> _allSkills;
  int skillIndex = 0;
};

}  // namespace game
