#pragma once
// The continuous attacks' model (content type "ContiniousAttacksSkillModel"): the common model
// fields and "combo" (a combo: its optimalUsageDistance is the search range, its attacks the
// hits in order; with UseSingleAnimation its SingleAnimation plays them all, one "check4Hit"
// each, else each attack's own trigger plays). CreateSkill gives a ContiniousAttacksSkill.

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/core/ActiveSkillModel.h"
#include "game/skills/ComboModel.h"

namespace game {

class ActiveSkillModelRegistry;

class ContiniousAttacksSkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "ContiniousAttacksSkillModel";
  ComboModelPtr combo;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
