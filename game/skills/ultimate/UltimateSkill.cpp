/*
 * Runs the ultimate as a coroutine that plays the combo's attacks in order, with
 * currentAttackIndex as the one cursor shared by the routine and the animation events. OnUse
 * resets the cursor, starts the routine and pays the attack power; the routine moves the cursor on
 * after each clip, and hit events raised during a clip read the attack it points at. Completion
 * and interruption both go through AttackEnded.
 */
#include "game/skills/ultimate/UltimateSkill.h"

#include "game/combat/CombatManager.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/AttackPowerCost.h"
#include "game/units/AnimatorEventsConfig.h"

namespace game {

std::shared_ptr<IActiveSkill> UltimateSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<UltimateSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> UltimateSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<UltimateSkillModel>();
  if (!ActiveSkillModelRegistry::ReadBaseFields(node, *model, reader)) return nullptr;
  if (!ActiveSkillModelRegistry::ReadCombo(node, "combo", model->combo, reader)) return nullptr;
  return model;
}

void UltimateSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

int UltimateSkill::AttackPowerForUltimate() { return AttackPowerCost::ForUltimate(); }

bool UltimateSkill::IsEnoughAttackPower() const { return AttackPowerCost::Affords(Unit(), AttackPowerForUltimate()); }

// The null test comes first, so callers may dereference the combo once this returns true. With 3
// attacks, indexes 0 to 2 pass and 3 fails, which is what ends the loop in Sequence.
bool UltimateSkill::IsAttackPrepared() const {
  const ComboModelPtr& combo = Data().combo;
  return combo && currentAttackIndex >= 0 && currentAttackIndex < static_cast<int>(combo->attacks.size());
}

bool UltimateSkill::IsAvailable() {
  return AbstractActiveSkill::IsAvailable() && IsEnoughAttackPower() && IsAttackPrepared();
}

void UltimateSkill::OnUse() {
  RegisterAnimatorEvents();
  SetState(UNITSTATE::ATTACK);
  currentAttackIndex = 0;
  StartSkillSequence();
  // Paid once per use, however many attacks the combo holds.
  AttackPowerCost::Spend(Unit(), AttackPowerForUltimate());
}

engine::Routine UltimateSkill::SkillSequence() { return Sequence(this); }

engine::Routine UltimateSkill::Sequence(UltimateSkill* skill) {
  while (skill->IsAttackPrepared()) {
    const DamageObjectPtr& attack = skill->Data().combo->attacks[static_cast<std::size_t>(skill->currentAttackIndex)];
    // A named copy: a temporary inside the awaited call does not live through the wait.
    const AnimatorTriggerInfo trigger = attack ? attack->attackTrigger : AnimatorTriggerInfo();
    co_await skill->StartTrigger(trigger);
    // Moved on only after the wait: a hit event raised during the clip must still find the attack
    // being played.
    ++skill->currentAttackIndex;
  }
  skill->SkillComplete();
}

void UltimateSkill::AnimatorEventsListener(const std::string& eventName) {
  if (eventName != AnimatorEventsConfig::CHECK_FOR_HIT || !IsAttackPrepared()) return;
  CombatManager* hub = Combat();
  const auto& attacks = Data().combo->attacks;
  const DamageObjectPtr& attack = attacks[static_cast<std::size_t>(currentAttackIndex)];
  if (!hub || !attack) return;
  DamageObjectPtr hit = ConstructDamage(*attack);
  // In a combo of 3 attacks only index 2 gets isLast. The flag goes on the constructed damage, so
  // the model's attack stays unchanged.
  hit->overridedData.isLast = currentAttackIndex == static_cast<int>(attacks.size()) - 1;
  hub->CheckForHit(*hit);
}

void UltimateSkill::AttackEnded() {
  UnregisterAnimatorEvents();
  currentAttackIndex = 0;
}

}  // namespace game
