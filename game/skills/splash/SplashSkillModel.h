#pragma once
// The splash's model (content type "SplashSkillModel"): the common model fields and
// - isInvulnerable: the unit is invulnerable while the splash plays;
// - splashAttack: the hit (its attackTrigger is the animation; the hit goes out as configured,
//   with its own priority and invoker type);
// - splashEffectUnderFeet: the pooled effect shown at the unit's feet on the hit.
// CreateSkill gives a SplashSkill.

#include <string>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/combat/DamageObject.h"
#include "game/core/ActiveSkillModel.h"

namespace game {

class ActiveSkillModelRegistry;

class SplashSkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "SplashSkillModel";

  bool isInvulnerable = false;
  DamageObjectPtr splashAttack = std::make_shared<DamageObject>();
  std::string splashEffectUnderFeet;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
