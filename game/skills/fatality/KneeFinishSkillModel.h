#pragma once
// The knee finish's model (content type "KneeFinishSkillModel"): the web fatality members
// (webSpawnDuration, webImpactDamage) and
// - mainDamage: the knee strike (a hit name or inline);
// - prepareAnimation: the crouch (a trigger);
// - jumpOffset: x the extra distance kept from the victim, y the height above the victim's
//   head bone (z is not read);
// - jumpAnimation: the leap (jump settings; its position is written before each jump);
// - attackAnimation, landAnimation, landCompleteAnimation: the strike, the eased landing and
//   the getting up (triggers).
// CreateSkill gives a KneeFinishSkill.

#include "engine/math/Vector3.h"
#include "game/skills/fatality/WebFatalityModel.h"

namespace game {

class ActiveSkillModelRegistry;

class KneeFinishSkillModel : public WebFatalityModel {
 public:
  static inline const char* const TypeName = "KneeFinishSkillModel";
  DamageObjectPtr mainDamage = std::make_shared<DamageObject>();
  AnimatorTriggerInfo prepareAnimation;
  engine::Vector3 jumpOffset;
  JumpAnimationSettings jumpAnimation;
  AnimatorTriggerInfo attackAnimation;
  AnimatorTriggerInfo landAnimation;
  AnimatorTriggerInfo landCompleteAnimation;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
