#pragma once
// The web swing's model: the hero swings forward on a web anchored in the air ahead of him,
// hitting whoever he passes.
// - minimalDistance: offered only while the nearest enemy in front is at least this far.
// - swingTrigger: the swing clip (its "startJump", "spawnWeb", "check4HitStart",
//   "check4HitEnd", "despawnWeb" drive the skill); skillDurationScale (0.8): the share of the
//   clip after which the swing completes.
// - damageObject: the hit of every enemy met between "check4HitStart" and "check4HitEnd".
// - webConstraintOffset ((3, 8)): where the web is anchored, forward along the facing and up.
// Content type "WebSwingSkillModel".

#include "engine/math/Vector2.h"
#include "game/combat/DamageObject.h"
#include "game/core/ActiveSkillModel.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

class ActiveSkillModelRegistry;

class WebSwingSkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "WebSwingSkillModel";

  float minimalDistance = 0;
  AnimatorTriggerInfo swingTrigger;
  DamageObjectPtr damageObject = std::make_shared<DamageObject>();
  float skillDurationScale = 0.8f;
  engine::Vector2 webConstraintOffset{3, 8};

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
