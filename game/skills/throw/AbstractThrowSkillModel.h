#pragma once
// The models of the throwing skills (content types "ThrowPoisonSkillModel" and
// "ThrowGrenadeSkillModel"): the common model fields and
//   "throwObject": the container's template (held in the right hand until the throw),
//   "flyDuration", "maxHeight", "heightCurve" (height fraction over normalised time, keys
//   [time, value]), "throwTrigger" (the throw animation, with a "throw" event);
// the poison adds "poisonSettings" {instantAttackWhenEnter, duration (2), attacksCount (4),
// damage (a hit)} and "throwDistance" (5: how far ahead it lands without a target); the
// grenade adds "damage" and "throwDistance" (5).

#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "engine/math/AnimationCurve.h"
#include "game/combat/DamageObject.h"
#include "game/core/ActiveSkillModel.h"
#include "game/skills/throw/PoisonField.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

class ActiveSkillModelRegistry;

class AbstractThrowSkillModel : public ActiveSkillModel {
 public:
  std::string throwObject;
  float flyDuration = 0;
  float maxHeight = 0;
  engine::AnimationCurve heightCurve;
  AnimatorTriggerInfo throwTrigger;
  float throwDistance = 5;

 protected:
  static bool ReadThrowFields(const engine::Json& node, AbstractThrowSkillModel& model, engine::JsonReader& reader);
};

class ThrowPoisonSkillModel : public AbstractThrowSkillModel {
 public:
  static inline const char* const TypeName = "ThrowPoisonSkillModel";
  PoisonSettings poisonSettings;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;
  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

class ThrowGrenadeSkillModel : public AbstractThrowSkillModel {
 public:
  static inline const char* const TypeName = "ThrowGrenadeSkillModel";
  DamageObjectPtr damage = std::make_shared<DamageObject>();

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;
  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
