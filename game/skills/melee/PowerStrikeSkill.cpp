/*
 * Builds the power strike from content and adds its bonus hit to the melee combo. The model's Read
 * fills the combo fields, then the bonus fields, and gives null if either step fails. At run time
 * an animator event goes to the base combo first and may then send the bonus hit around the unit.
 */
#include "game/skills/melee/PowerStrikeSkill.h"

#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/melee/BonusAttack.h"
#include "game/units/AnimatorEventsConfig.h"

namespace game {

std::shared_ptr<IActiveSkill> PowerStrikeSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<PowerStrikeSkill>(unit, *this, combo);
}

std::shared_ptr<ActiveSkillModel> PowerStrikeSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<PowerStrikeSkillModel>();
  if (!ReadFields(node, *model, reader) ||
      !BonusAttack::ReadFields(node, reader, model->bonusAttackRadius, model->bonusAttack, model->bonusEffectUnderFeet))
    return nullptr;
  return model;
}

void PowerStrikeSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

void PowerStrikeSkill::AnimatorEventsListener(const std::string& eventName) {
  ActiveAttackSkill::AnimatorEventsListener(eventName);
  if (eventName == AnimatorEventsConfig::CHECK_FOR_SPECIAL_HIT) TryStartExtraAttack();
}

void PowerStrikeSkill::TryStartExtraAttack() {
  AbstractUnit* unit = Unit();
  if (!BonusAttack::IsOn(unit) || !_strike->bonusAttack) return;
  DamageObjectPtr hit = ConstructDamage(*_strike->bonusAttack);
  // These flags go on before Send, which takes the finished hit.
  hit->data.trueStrike = true;
  hit->overridedData.isLast = true;
  hit->overridedData.disableAutoRotation = true;
  // The filter keeps an enemy that has no hub at all, or whose hub reports no active reactions.
  BonusAttack::Send(unit, hit, _strike->bonusAttackRadius, _strike->bonusEffectUnderFeet, [](AbstractUnit* enemy) {
    CombatManager* hub = CombatManager::Of(enemy);
    return !(hub && hub->HasActiveReactions());
  });
}

}  // namespace game
