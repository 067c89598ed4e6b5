#pragma once
// The air launcher's model: the hero's uppercut that throws one enemy into the air.
// - airLaunchCombo: only its first attack is used (its trigger is the animation, the attack
//   the launching hit); held as the combo of the melee model this one builds on.
// - bonusAttackRadius, bonusAttack, bonusEffectUnderFeet: the shock-wave bonus (BonusAttack).
// - usageRange (common field): the band of capsule distances an enemy must lie in.
// Content type "AirLauncherSkillModel": the common model fields, "airLaunchCombo" (a combo),
// and the three bonus members.

#include "game/skills/melee/AttackSkillModel.h"

namespace game {

class AirLauncherSkillModel : public AttackSkillModel {
 public:
  static inline const char* const TypeName = "AirLauncherSkillModel";

  float bonusAttackRadius = 0;
  DamageObjectPtr bonusAttack = std::make_shared<DamageObject>();
  std::string bonusEffectUnderFeet;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
