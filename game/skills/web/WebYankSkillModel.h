#pragma once
// The web yank's model: the hero pulls the enemy on the web to his feet and stuns him.
// - yankBeginTrigger, yankTrigger: the hero's wind-up and pull clips; yankCurve eases the
//   enemy's pull along x; enemyYankReactionTrigger: the enemy's clip while pulled.
// - yankAnimationTimeScale (0.9): the share of the pull after which the yank counts as done
//   and the web is let go; the stun follows at the pull's end.
// - yankStun: the stun's hit; enemyStunDuration (1): how long it holds the enemy.
// Content type "WebYankSkillModel".

#include "engine/math/AnimationCurve.h"
#include "game/skills/web/WebSkillModel.h"

namespace game {

class ActiveSkillModelRegistry;

class WebYankSkillModel : public WebSkillModel {
 public:
  static inline const char* const TypeName = "WebYankSkillModel";

  AnimatorTriggerInfo yankBeginTrigger;
  AnimatorTriggerInfo yankTrigger;
  engine::AnimationCurve yankCurve;
  AnimatorTriggerInfo enemyYankReactionTrigger;
  float yankAnimationTimeScale = 0.9f;
  DamageObjectPtr yankStun = std::make_shared<DamageObject>();
  float enemyStunDuration = 1;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
