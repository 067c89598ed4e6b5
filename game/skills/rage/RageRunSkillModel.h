#pragma once
// The rage run's model (content type "RageRunSkillModel"): the common model fields and
// - longAttack: the charge's hit (the long-attack box in front of the unit);
// - runAfterHitDuration (default 1): seconds the run goes on once it stops steering;
// - beginAnimation, runAnimation, turnAnimation: the wind-up, the run (its root motion moves
//   the unit forward), the closing turn, as triggers;
// - AxisZSpeed: depth steering toward the target, units a second;
// - maxRunDuration (default 3): the longest charge, after which it winds down like a pass.
// CreateSkill gives a RageRunSkill.

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/combat/DamageObject.h"
#include "game/core/ActiveSkillModel.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

class ActiveSkillModelRegistry;

class RageRunSkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "RageRunSkillModel";

  DamageObjectPtr longAttack = std::make_shared<DamageObject>();
  float runAfterHitDuration = 1;
  AnimatorTriggerInfo beginAnimation;
  AnimatorTriggerInfo runAnimation;
  float AxisZSpeed = 0;
  AnimatorTriggerInfo turnAnimation;
  float maxRunDuration = 3;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
