/*
 * Draws one attack from a combo, plays its animation and sends the hit when the animation's event
 * arrives. The drawn attack is kept in _selectedDamage, which links these steps: OnUse sets it,
 * the routine takes its trigger, and the listener builds each hit from it. The draw therefore has
 * to come before the sequence starts.
 */
#include "game/skills/grounded/GroundedAttackSkill.h"

#include "game/combat/CombatManager.h"
#include "game/foundation/utility/GameRandom.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/units/AnimatorEventsConfig.h"

namespace game {

std::shared_ptr<IActiveSkill> GroundedAttackSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<GroundedAttackSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> GroundedAttackSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<GroundedAttackSkillModel>();
  if (!ActiveSkillModelRegistry::ReadBaseFields(node, *model, reader)) return nullptr;
  if (!ActiveSkillModelRegistry::ReadCombo(node, "combo", model->combo, reader)) return nullptr;
  return model;
}

void GroundedAttackSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

bool GroundedAttackSkill::IsAvailable() {
  const ComboModelPtr& combo = Data().combo;
  if (!combo || combo->attacks.empty() || !AbstractActiveSkill::IsAvailable()) return false;
  CombatManager* hub = Combat();
  return hub && hub->IsNearbyEnemyDown();
}

void GroundedAttackSkill::OnUse() {
  RegisterAnimatorEvents();
  SetState(UNITSTATE::ATTACK);
  const ComboModelPtr& combo = Data().combo;
  // IsAvailable already refuses such a combo, but a use that gets here anyway has to end, as there
  // is no index to draw.
  if (!combo || combo->attacks.empty()) {
    Interrupt();
    return;
  }
  // Relies on an exclusive upper bound: three attacks give Range(0, 3), so an index of 0, 1 or 2.
  const int index = GameRandom().Range(0, static_cast<int>(combo->attacks.size()));
  const DamageObjectPtr& attack = combo->attacks[static_cast<std::size_t>(index)];
  // A null entry in the combo becomes a default attack, so Strike can dereference the pointer
  // unchecked.
  _selectedDamage = attack ? attack : std::make_shared<DamageObject>();
  StartSkillSequence();
}

engine::Routine GroundedAttackSkill::SkillSequence() { return Strike(this); }

engine::Routine GroundedAttackSkill::Strike(GroundedAttackSkill* skill) {
  // Copied into the coroutine's frame, so the trigger stays valid during the wait even if
  // _selectedDamage changes.
  const AnimatorTriggerInfo trigger = skill->_selectedDamage->attackTrigger;
  co_await skill->StartTrigger(trigger);
  skill->SkillComplete();
}

void GroundedAttackSkill::AnimatorEventsListener(const std::string& eventName) {
  if (eventName != AnimatorEventsConfig::CHECK_FOR_HIT || !_selectedDamage) return;
  CombatManager* hub = Combat();
  if (!hub) return;
  // The flags go on this copy, so the combo's shared attack stays as it was for later uses.
  DamageObjectPtr hit = ConstructDamage(*_selectedDamage);
  hit->overridedData.isLast = true;
  hit->data.isGroundAttack = true;
  hub->CheckForHit(*hit);
}

}  // namespace game
