#pragma once
// The web strike's model: the hero pulls himself along the web onto the enemy and strikes.
// - jump: the wind-up, flight and strike triggers, the flight's curves and height, the
//   strike's hit and its animation speed (JumpData).
// Content type "WebStrikeSkillModel": the web model fields and "jump" {jumpPrepareTrigger,
// jumpTrigger, jumpDamageTrigger, damageAnimationTimeScale, jumpAceleration, strikeDamage,
// jumpHeight, jumpCurve, jumpMaxHeightFunction}.

#include "game/skills/states/JumpData.h"
#include "game/skills/web/WebSkillModel.h"

namespace game {

class ActiveSkillModelRegistry;

class WebStrikeSkillModel : public WebSkillModel {
 public:
  static inline const char* const TypeName = "WebStrikeSkillModel";

  JumpData jump;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
