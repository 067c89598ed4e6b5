#pragma once
// The configuration of one active skill (content). SkillName is "{key}_skill_{model type}",
// so two models of one type and key stand for one skill. CreateSkill makes the running skill
// of that model for a unit (models that serve both sides pick a hero or an enemy variant by
// the unit's type). The constructor sets no defaults beyond zero.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "game/core/BUTTONSTATE.h"

namespace game {

class AbstractUnit;
class IActiveSkill;

struct SkillModel {
  virtual ~SkillModel() = default;
  std::string key;
  virtual std::string SkillName() const = 0;
};

struct ActiveSkillModel : SkillModel {
  std::string skillFamily;
  float cooldown = 0;
  float cooldownInAttacksSeries = 0;
  int attackSeriesCount = 0;
  int breakPriority = 0;
  int globalAttackPriority = 0;
  bool isRange = false;
  engine::Vector2 usageRange;
  BUTTONSTATE useButtonTrigger = BUTTONSTATE::PRESS;
  // The node graph of node-graph skills lives in their own models.

  // The model's own type name ("AttackSkillModel").
  virtual const char* ModelTypeName() const = 0;
  std::string SkillName() const override { return key + "_skill_" + ModelTypeName(); }
  virtual std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const = 0;
  // The models of the skills this one hands the unit to (the web launcher's follow-ups), so
  // the skill rules find them by name too. None by default.
  virtual std::vector<std::shared_ptr<ActiveSkillModel>> HandedOverModels() const { return {}; }
};

using ActiveSkillModelPtr = std::shared_ptr<const ActiveSkillModel>;

}  // namespace game
