#pragma once
// The web flip strike's model (content type "WebFlipStrikeSkillModel"): the web fatality
// members (webSpawnDuration, webImpactDamage) and
// - ShootAnimation, PoolAnimation: the web shot and the pull (triggers);
// - JumpAnimation: the leap in beside the victim (jump settings; its position is written
//   before each jump);
// - EndAnimation: the strike and the flips (a trigger);
// - strikeDamage: the first hit; launchDamage: every later one (hit names or inline).
// CreateSkill gives a WebFlipStrikeSkill.

#include "game/skills/fatality/WebFatalityModel.h"

namespace game {

class ActiveSkillModelRegistry;

class WebFlipStrikeSkillModel : public WebFatalityModel {
 public:
  static inline const char* const TypeName = "WebFlipStrikeSkillModel";
  AnimatorTriggerInfo ShootAnimation;
  AnimatorTriggerInfo PoolAnimation;
  JumpAnimationSettings JumpAnimation;
  AnimatorTriggerInfo EndAnimation;
  DamageObjectPtr strikeDamage = std::make_shared<DamageObject>();
  DamageObjectPtr launchDamage = std::make_shared<DamageObject>();

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
