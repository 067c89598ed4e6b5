#pragma once
// The configuration of one passive skill (content). SkillName is "{key}_passive_skill_{model
// type}", so two models of one type and key are one passive skill. duration: seconds the
// skill lasts once on, below 0 for ever (the default). CreateSkill makes the skill for a
// unit. Models are shared assets and outlive their skills.

#include <memory>
#include <string>

#include "game/core/ActiveSkillModel.h"

namespace game {

class IPassiveSkill;

struct PassiveSkillModel : SkillModel, std::enable_shared_from_this<PassiveSkillModel> {
  float duration = -1;

  virtual const char* ModelTypeName() const = 0;
  std::string SkillName() const override { return key + "_passive_skill_" + ModelTypeName(); }
  virtual std::shared_ptr<IPassiveSkill> CreateSkill(AbstractUnit* unit) const = 0;
};

using PassiveSkillModelPtr = std::shared_ptr<const PassiveSkillModel>;

}  // namespace game
