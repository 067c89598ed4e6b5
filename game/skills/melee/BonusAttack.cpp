/*
 * Gives a skill an extra hit on the enemies around its unit. IsOn tells from a unit stat whether
 * the bonus applies, ReadFields loads its radius, hit and effect from a model's JSON, and Send
 * picks the enemies, deals the hit and shows the effect. Nothing is kept between calls, and Send
 * does not ask IsOn, so the caller has to.
 */
#include "game/skills/melee/BonusAttack.h"

#include "game/combat/CombatManager.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/melee/AttackSkillModel.h"
#include "game/combat/UnitDamageSender.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

bool BonusAttack::IsOn(AbstractUnit* unit) {
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  // The limit itself counts: 100 switches the bonus on, 99 does not. A unit without stats reads as
  // off.
  return stats && stats->ChangeableStats.GetStat(StatsUtility::AIR_LAUNCH_BONUS_ATTACK) >= EnableAt;
}

bool BonusAttack::ReadFields(const engine::Json& node, engine::JsonReader& reader, float& radius, DamageObjectPtr& hit,
                             std::string& effectUnderFeet) {
  return ActiveSkillModelRegistry::ReadMember(node, "bonusAttackRadius", radius, reader) &&
         AttackSkillModel::ReadHit(node, "bonusAttack", hit, reader) &&
         ActiveSkillModelRegistry::ReadMember(node, "bonusEffectUnderFeet", effectUnderFeet, reader);
}

std::vector<AbstractUnit*> BonusAttack::Send(AbstractUnit* unit, const DamageObjectPtr& hit, float radius,
                                             const std::string& effectUnderFeet,
                                             const std::function<bool(AbstractUnit*)>& admits) {
  CombatManager* hub = CombatManager::Of(unit);
  if (!hub || !hit) return {};
  std::vector<AbstractUnit*> reached;
  for (AbstractUnit* enemy : hub->EnemyAround()) {
    // The edge is included: with radius 3 an enemy at 3.0 is reached and one at 3.1 is skipped.
    if (!enemy || enemy == unit || UnitUtility::DistanceToUnit(unit, enemy) > radius) continue;
    // An empty `admits` lets every enemy through.
    if (admits && !admits(enemy)) continue;
    reached.push_back(enemy);
  }
  if (!reached.empty())
    if (UnitDamageSender* sender = hub->DamageSender()) sender->SendDamage(*hit, reached);
  // The effect does not depend on a hit: it shows even when nobody was reached.
  if (AbstractUnitAnimator* animator = unit->UnitAnimator(); animator && !effectUnderFeet.empty())
    animator->ShowEffect(effectUnderFeet, animator->FootPosition());
  return reached;
}

}  // namespace game
