/*
 * Each link works on one shared DamageSenderArguments: the hit in receivedDamage and the targets
 * in handlers. Damage is edited in place, so order matters: the base stat, the focus multiplier
 * and the crit scale the number first, and life steal, the stored last attack and the delivery
 * then see the result. Linear links only supply a step, while the miss-sound link overrides
 * SendDamage itself and passes the hit on to nobody.
 */
#include "game/combat/DamageSenders.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "game/combat/CombatManager.h"
#include "game/combat/CombatRolls.h"
#include "game/combat/DamageViewUtility.h"
#include "game/foundation/sound/GlobalAudioPlayer.h"
#include "game/foundation/sound/ISoundsManager.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/UnitResourcesList.h"
#include "game/core/IActiveSkill.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/HealthSystem.h"
#include "game/units/StatsUtility.h"
#include "game/units/UnitStatsManager.h"

namespace game {

namespace {

// Folds "no unit" and "no stats manager" into one null, so a caller needs a single check. A
// non-null result also proves that the unit is non-null.
UnitStatsManager* StatsOf(AbstractUnit* unit) { return unit ? unit->StatsManager() : nullptr; }

}  // namespace

// --- DebugDamageSender ---

const std::string& DebugDamageSender::Name() const {
  // A function-local static lets Name() return a reference that outlives the link.
  static const std::string name = "DebugDamageSender";
  return name;
}

void DebugDamageSender::ExecuteReceiveDamageStep(DamageSenderArguments& arguments) {
  // The viewer receives the pointer to the shared hit, not a copy, so it later shows the damage as
  // scaled by the links that follow.
  if (CombatManager* hub = CombatManager::Of(Unit()))
    if (DamageViewUtility* viewer = hub->DamageViewer()) viewer->SetAttack(arguments.receivedDamage);
}

// --- LayerCheckDamageSender ---

const std::string& LayerCheckDamageSender::Name() const {
  static const std::string name = "LayerCheckDamageSender";
  return name;
}

// One match is enough, and the search stops there. An empty list gives false.
bool LayerCheckDamageSender::HasEvadeUnits(const std::vector<AbstractUnit*>& units) {
  for (AbstractUnit* unit : units) {
    CombatManager* hub = CombatManager::Of(unit);
    IActiveSkillsManager* skills = hub ? hub->ActiveSkills() : nullptr;
    // A unit without a hub or a skills manager cannot be evading; it is skipped and the search
    // goes on with the next one.
    if (!skills) continue;
    for (IActiveSkill* skill : skills->ActiveSkills())
      if (skill && HasAllFlags(skill->Type(), SkillType::Evade)) return true;
  }
  return false;
}

bool LayerCheckDamageSender::IsNeedStartNextSender(DamageSenderArguments&) { return true; }

// --- CalculationsDamageSender ---

const std::string& CalculationsDamageSender::Name() const {
  static const std::string name = "CalculationsDamageSender";
  return name;
}

// The hit's own damage acts as a factor on the stat: 1.5 with a base damage of 20 becomes 30. The
// product is written back into the shared object, so sending the same object through the chain
// twice would multiply it twice.
void CalculationsDamageSender::ExecuteReceiveDamageStep(DamageSenderArguments& arguments) {
  if (UnitStatsManager* stats = StatsOf(Unit()))
    arguments.receivedDamage->data.damage *= stats->ChangeableStats.GetStat(StatsUtility::BASE_DAMAGE);
}

// --- AnimatorDamageSender ---

const std::string& AnimatorDamageSender::Name() const {
  static const std::string name = "AnimatorDamageSender";
  return name;
}

void AnimatorDamageSender::ExecuteReceiveDamageStep(DamageSenderArguments&) {
  AbstractUnit* unit = Unit();
  if (AbstractUnitAnimator* animator = unit ? unit->UnitAnimator() : nullptr) animator->HandleAction("SendDamage");
}

// --- FocusMultiplierDamageSender ---

const std::string& FocusMultiplierDamageSender::Name() const {
  static const std::string name = "FocusMultiplierDamageSender";
  return name;
}

void FocusMultiplierDamageSender::ExecuteReceiveDamageStep(DamageSenderArguments& arguments) {
  // The reference makes the assignment below change the shared hit. The config returns the damage
  // unchanged when no multiplier applies.
  float& damage = arguments.receivedDamage->data.damage;
  damage = _config.GetOutputDamage(damage, Unit());
}

// --- CritDamageSender ---

const std::string& CritDamageSender::Name() const {
  static const std::string name = "CritDamageSender";
  return name;
}

void CritDamageSender::ExecuteReceiveDamageStep(DamageSenderArguments& arguments) {
  UnitStatsManager* stats = StatsOf(Unit());
  // Leaving before the roll means that a link without stats draws no random number.
  if (!stats) return;
  const float critValue = stats->ChangeableStats.GetStat(StatsUtility::CRIT_VALUE);
  const float critChance = stats->ChangeableStats.GetStat(StatsUtility::CRIT_CHANCE);
  const int roll = CombatRolls::Roll();
  // The comparison includes equality: a chance of 25 succeeds on a roll of exactly 25.
  if (critChance >= static_cast<float>(roll)) {
    float& damage = arguments.receivedDamage->data.damage;
    // The stat holds the extra share, not the whole factor: 0.5 turns 40 damage into 60, and 0
    // leaves a crit without effect.
    damage = (critValue + 1) * damage;
  }
}

// --- VampirismDamageSender ---

const std::string& VampirismDamageSender::Name() const {
  static const std::string name = "VampirismDamageSender";
  return name;
}

void VampirismDamageSender::ExecuteReceiveDamageStep(DamageSenderArguments& arguments) {
  // A hit that reached nobody heals nothing and uses up no roll.
  if (arguments.handlers->empty()) return;
  AbstractUnit* unit = Unit();
  UnitStatsManager* stats = StatsOf(unit);
  if (!stats) return;
  const float value = stats->ChangeableStats.GetStat(StatsUtility::VAMPIRISM_VALUE);
  const float chance = stats->ChangeableStats.GetStat(StatsUtility::VAMPIRISM_CHANCE);
  const int roll = CombatRolls::Roll();
  if (chance < static_cast<float>(roll)) return;
  // The damage already includes the focus multiplier and the crit when the link stands behind
  // them. It is counted once, however many targets were hit.
  const float amount = value * arguments.receivedDamage->data.damage;
  // Health is whole points: a gain that truncates to nothing shows no life-steal effect.
  if (engine::Mathf::TruncToInt(amount) == 0) return;
  // The untruncated amount is passed on: a value of 0.1 with 25 damage gives 2.5, while with 8
  // damage the 0.8 has already returned above.
  if (HealthSystem* health = unit->Health()) health->AddHealth(amount, RestoreHealthMethod::Vampirism);
}

// --- StoreLastTargetDamageSender ---

const std::string& StoreLastTargetDamageSender::Name() const {
  static const std::string name = "StoreLastTargetDamageSender";
  return name;
}

void StoreLastTargetDamageSender::ExecuteReceiveDamageStep(DamageSenderArguments& arguments) {
  CombatManager* hub = CombatManager::Of(Unit());
  if (!hub) return;
  // The hub keeps the same hit object that is delivered later, so a change made to it afterwards
  // shows in the last attack as well.
  hub->LastAttack.dmg = arguments.receivedDamage;
  // The former targets are replaced, not added to. A miss therefore leaves an empty list.
  hub->LastAttack.targets.assign(arguments.handlers->begin(), arguments.handlers->end());
}

// --- AttackPowerDamageSender ---

const std::string& AttackPowerDamageSender::Name() const {
  static const std::string name = "AttackPowerDamageSender";
  return name;
}

void AttackPowerDamageSender::ExecuteReceiveDamageStep(DamageSenderArguments& arguments) {
  // Three targets with an award count of 2 pay twice, and one target pays once. Null entries in
  // the list count too, since only its size is read.
  const int awards = std::min(static_cast<int>(arguments.handlers->size()), _awardCount);
  // Covers both a miss and a zero or negative award count.
  if (awards <= 0) return;
  UnitStatsManager* stats = StatsOf(Unit());
  if (!stats || !stats->Resources) return;
  const DamageObject& hit = *arguments.receivedDamage;
  const float combo =
      hit.overridedData.comboIsFull ? stats->ChangeableStats.GetStat(StatsUtility::ATTACK_POWER_COMBO_BONUS_SCALER) : 0;
  const float scaler = 1 + stats->ChangeableStats.GetStat(StatsUtility::ATTACK_POWER_HEALTH_BONUS_SCALER) + combo;
  // Truncation happens once per award, before the loop: a health bonus of 0.5, a combo bonus of
  // 0.25 and a focus of 10 give 17.5, so each award is 17 and two awards add 34, not 35.
  const int amount = engine::Mathf::TruncToInt(scaler * static_cast<float>(hit.data.focus));
  // The resource's limit caps the sum.
  for (int i = 0; i < awards; ++i) stats->Resources->ResourceOperations().Receive(UnitResourcesList::attackPower, amount);
}

// --- HitDamageSender ---

const std::string& HitDamageSender::Name() const {
  static const std::string name = "HitDamageSender";
  return name;
}

// The damage must be final by now, because this step passes it to the targets without further
// scaling.
void HitDamageSender::ExecuteReceiveDamageStep(DamageSenderArguments& arguments) {
  // Every target gets the same description object.
  for (AbstractUnit* target : *arguments.handlers)
    if (target) target->TakeHit(arguments.receivedDamage);
}

// --- MissSoundDamageSender ---

const std::string& MissSoundDamageSender::Name() const {
  static const std::string name = "MissSound sender";
  return name;
}

// Overriding SendDamage bypasses the linear step, so validation and the log entry are done here.
// The entry is written before the target check, so the log shows this link even when the hit
// landed and no sound plays.
void MissSoundDamageSender::SendDamage(DamageSenderArguments& arguments) {
  if (!IsValidArguments(arguments)) return;
  arguments.Append("Started " + Name() + "\n");
  if (!arguments.handlers->empty()) return;
  AbstractUnit* unit = Unit();
  const auto& sound = arguments.receivedDamage->effects.soundMiss;
  // The sound is optional on a hit; without one, or without a unit to place it at, the miss stays
  // silent.
  if (!unit || !sound) return;
  const engine::Vector3 position = unit->transform().position();
  if (_soundsManager)
    _soundsManager->Play(sound->Key, position);
  else
    GlobalAudioPlayer::PlaySFXAtPosition(*sound, position);
}

}  // namespace game
