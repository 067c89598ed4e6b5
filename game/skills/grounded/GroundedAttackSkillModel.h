#pragma once
// The grounded attack's model (content type "GroundedAttackSkillModel"): the common model
// fields and "combo" (a combo; one of its attacks is played per use). CreateSkill gives a
// GroundedAttackSkill.

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/core/ActiveSkillModel.h"
#include "game/skills/ComboModel.h"

namespace game {

class ActiveSkillModelRegistry;

class GroundedAttackSkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "GroundedAttackSkillModel";
  ComboModelPtr combo;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
