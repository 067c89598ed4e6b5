#pragma once
// The power strike's model: a melee combo (AttackSkillModel) with a shock-wave bonus.
// - bonusAttackRadius: the bonus hit's reach, between the capsules.
// - bonusAttack: the bonus hit (a configured hit name or inline; empty by default).
// - bonusEffectUnderFeet: the pooled effect shown at the unit's feet with the bonus.
// CreateSkill gives a PowerStrikeSkill for any unit. Content type "PowerStrikeSkillModel":
// the AttackSkillModel members plus these three.

#include "game/skills/melee/AttackSkillModel.h"

namespace game {

class PowerStrikeSkillModel : public AttackSkillModel {
 public:
  static inline const char* const TypeName = "PowerStrikeSkillModel";

  float bonusAttackRadius = 0;
  DamageObjectPtr bonusAttack = std::make_shared<DamageObject>();
  std::string bonusEffectUnderFeet;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
