#pragma once
// The null skill: stands in wherever a skill is missing, so callers never hold a null skill.
// Id "Empty skill", Status Failed, UseTrigger None, Type 0 (matches no flag), Key and Family
// empty, priorities 0, not a range skill, no cooldown, usage range (0, 0). Never available,
// never in range, never interrupted or continued; every command does nothing. Id, the two
// priorities and CooldownDuration read back what was written and nothing else uses them.

#include <memory>
#include <string>

#include "game/core/IActiveSkill.h"

namespace game {

class EmptySkill final : public IActiveSkill {
 public:
  static inline const std::string EmptyId = "Empty skill";

  engine::Event<SkillStatus>& setStatusAction() override { return _setStatusAction; }
  const std::string& Id() const override { return _id; }
  void Id(std::string value) override { _id = std::move(value); }
  int UsePriority() const override { return _usePriority; }
  void UsePriority(int value) override { _usePriority = value; }
  int BreakPriority() const override { return _breakPriority; }
  void BreakPriority(int value) override { _breakPriority = value; }
  bool IsRange() const override { return false; }
  SkillType Type() const override { return SkillType::EmptySkill; }
  const std::string& Key() const override { return _empty; }
  const std::string& Family() const override { return _empty; }
  BUTTONSTATE UseTrigger() const override { return BUTTONSTATE::None; }
  SkillStatus Status() const override { return SkillStatus::Failed; }
  float Cooldown() const override { return 0; }
  float CooldownDuration() const override { return _cooldownDuration; }
  void CooldownDuration(float value) override { _cooldownDuration = value; }
  engine::Vector2 UsageRange() const override { return {0, 0}; }

  void Reset() override {}
  void Interrupt() override {}
  bool TryInterrupt(int) override { return false; }
  void Use() override {}
  void UseHandedOver() override {}
  bool TryContinue(BUTTONSTATE) override { return false; }
  bool IsAvailable() override { return false; }
  bool TargetInRange() override { return false; }
  void SkillComplete() override {}
  void AddNextSkillToSequence(std::shared_ptr<IActiveSkill>) override {}

 private:
  engine::Event<SkillStatus> _setStatusAction;
  std::string _id = EmptyId;
  std::string _empty;
  int _usePriority = 0;
  int _breakPriority = 0;
  float _cooldownDuration = 0;
};

}  // namespace game
