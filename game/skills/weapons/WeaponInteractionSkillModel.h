#pragma once
// The model of the weapon interaction skill (content type "WeaponInteractionSkillModel"): the
// common model fields and "PickUpStrangeWeapon" (any weapon within reach may be picked up, not
// only the one the unit dropped), "PickUpAnimation", "DropAnimation" (triggers whose clips
// carry the "pickUp" and "throw" events; an empty name acts at once), "DropForce",
// "DropVerticalForce", and "walkTimeout" (seconds an enemy walks to its dropped weapon before it
// gives up, 3). CreateSkill gives an enemy the BotWeaponInteractionSkill and any other unit the
// hero's WeaponInteractionSkill.

#include <memory>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/core/ActiveSkillModel.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

class ActiveSkillModelRegistry;

class WeaponInteractionSkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "WeaponInteractionSkillModel";
  bool PickUpStrangeWeapon = false;
  AnimatorTriggerInfo PickUpAnimation;
  AnimatorTriggerInfo DropAnimation;
  float DropForce = 0;
  float DropVerticalForce = 0;
  float walkTimeout = 3;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;
  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
