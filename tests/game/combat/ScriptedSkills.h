/*
 * Lets a combat test move a skill between states by hand and see how the code around it reacts.
 * Inside the skill, changes of state go through End(), which stores the new status before raising
 * the event, so a listener that reads Status() back sees the value it was handed. The manager
 * holds its single skill by value and works out ActiveSkills() from the skill's status at the
 * moment of the call, so there is no second list to keep in step. The rest of both interfaces
 * gives fixed answers or does nothing.
 */
#pragma once
// A skill and a skill manager that only do what a test tells them, for the combat tests:
//
//   ScriptedSkill skill;                  // Inactive; Use() -> Running (+ status event)
//   skill.End(SkillStatus::Success);      // ends it (+ status event); Interrupt() -> Failed
//   ScriptedSkills skills;                // lists `skill` while it is Running
//   hub->Build(std::shared_ptr<ScriptedSkills>(...), ...);

#include <memory>
#include <string>
#include <vector>

#include "game/core/IActiveSkill.h"
#include "game/core/IActiveSkillsManager.h"

namespace combat_test {

class ScriptedSkill : public game::IActiveSkill {
 public:
  // Writing this field directly changes what Status() and ActiveSkills() report but raises no
  // event; End() does both.
  game::SkillStatus status = game::SkillStatus::Inactive;
  int uses = 0;

  // Takes any status and doesn't look at the current one, so ending a skill twice raises the event
  // twice.
  void End(game::SkillStatus s) {
    status = s;
    _event.Raise(s);
  }
  engine::Event<game::SkillStatus>& setStatusAction() override { return _event; }
  const std::string& Id() const override { return _id; }
  void Id(std::string) override {}
  int UsePriority() const override { return 0; }
  void UsePriority(int) override {}
  int BreakPriority() const override { return 0; }
  void BreakPriority(int) override {}
  bool IsRange() const override { return false; }
  game::SkillType Type() const override { return game::SkillType::Attack; }
  const std::string& Key() const override { return _id; }
  const std::string& Family() const override { return _id; }
  game::BUTTONSTATE UseTrigger() const override { return game::BUTTONSTATE::PRESS; }
  game::SkillStatus Status() const override { return status; }
  float Cooldown() const override { return 0; }
  float CooldownDuration() const override { return 0; }
  void CooldownDuration(float) override {}
  engine::Vector2 UsageRange() const override { return {}; }
  void Reset() override {}
  void Interrupt() override { End(game::SkillStatus::Failed); }
  // Agrees but leaves the status alone; the Failed event comes from Interrupt().
  bool TryInterrupt(int) override { return true; }
  void Use() override {
    ++uses;
    End(game::SkillStatus::Running);
  }
  void UseHandedOver() override {}
  bool TryContinue(game::BUTTONSTATE) override { return false; }
  bool IsAvailable() override { return true; }
  bool TargetInRange() override { return true; }
  void SkillComplete() override {}
  void AddNextSkillToSequence(std::shared_ptr<game::IActiveSkill>) override {}

 private:
  engine::Event<game::SkillStatus> _event;
  std::string _id = "scripted";
};

class ScriptedSkills : public game::IActiveSkillsManager {
 public:
  ScriptedSkill skill;
  // The pointers lead into this object, so they are valid no longer than the manager itself.
  std::vector<game::IActiveSkill*> AllSkills() const override { return {const_cast<ScriptedSkill*>(&skill)}; }
  std::vector<game::IActiveSkill*> ActiveSkills() const override {
    if (skill.status != game::SkillStatus::Running) return {};
    return {const_cast<ScriptedSkill*>(&skill)};
  }
  void Init() override {}
  void Clean() override {}
  void Reset() override {}
  std::string Add(const game::ActiveSkillModel*) override { return ""; }
  void Remove(const game::ActiveSkillModel*) override {}
  void Remove(const std::string&) override {}
  game::ActiveSkillPtr Get(const game::ActiveSkillModel*) const override { return nullptr; }
  game::ActiveSkillPtr Get(const std::string&) const override { return nullptr; }
  game::ActiveSkillPtr Use(const game::ActiveSkillModel*) override { return nullptr; }
  game::ActiveSkillPtr Use(const std::string&) override { return nullptr; }
  // Stays Inactive even while `skill` is Running; the running skill shows up through
  // ActiveSkills().
  game::SkillStatus GetSkillStatus(const game::ActiveSkillModel*) const override {
    return game::SkillStatus::Inactive;
  }
};

}  // namespace combat_test
