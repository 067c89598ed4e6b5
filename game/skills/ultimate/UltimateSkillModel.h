#pragma once
// The ultimate's model (content type "UltimateSkillModel"): the common model fields and
// "combo" (a combo whose attacks all play, in order). CreateSkill gives an UltimateSkill
// reading the attack-power settings from the game's configuration.

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/core/ActiveSkillModel.h"
#include "game/skills/ComboModel.h"

namespace game {

class ActiveSkillModelRegistry;

class UltimateSkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "UltimateSkillModel";
  ComboModelPtr combo;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
