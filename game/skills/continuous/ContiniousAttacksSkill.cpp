/*
 * Locks the hero onto one enemy and plays a whole combo on it, sending one prepared hit per hit
 * event. Two things advance side by side: Sequence plays the clips, while AnimatorEventsListener
 * counts the hits in _sendDamageQuantity. That counter ties them together: it chooses the next
 * hit, ends the wait after a single clip, and tells AttackEnded whether the victim was left in the
 * middle of the beating. OnUse takes gravity, root motion and the normal layer away from the hero,
 * and AttackEnded, reached from both completion and interruption, gives them back.
 */
#include "game/skills/continuous/ContiniousAttacksSkill.h"

#include "engine/core/Time.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/UnitDamageSender.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/states/PlayAnimation.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/AbstractUnitAnimator.h"
#include "game/units/AnimatorEventsConfig.h"
#include "game/units/UnitAnimatorPreset.h"
#include "game/units/UnitUtility.h"

namespace game {

std::shared_ptr<IActiveSkill> ContiniousAttacksSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<ContiniousAttacksSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> ContiniousAttacksSkillModel::Read(const engine::Json& node,
                                                                    engine::JsonReader& reader) {
  auto model = std::make_shared<ContiniousAttacksSkillModel>();
  if (!ActiveSkillModelRegistry::ReadBaseFields(node, *model, reader) ||
      !ActiveSkillModelRegistry::ReadCombo(node, "combo", model->combo, reader))
    return nullptr;
  return model;
}

void ContiniousAttacksSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

// Without a combo the hit list stays empty, AttackCount is 0 and the skill is never available.
ContiniousAttacksSkill::ContiniousAttacksSkill(AbstractUnit* unit, const ContiniousAttacksSkillModel& model)
    : AbstractActiveSkill(unit, model), _stateMachine(unit) {
  const ComboModelPtr& combo = model.combo;
  if (!combo) return;
  for (std::size_t i = 0; i < combo->attacks.size(); ++i) {
    // An empty attack slot still gets a default hit, which keeps this list index for index in step
    // with combo->attacks; Sequence relies on equal lengths when it indexes the combo.
    DamageObjectPtr hit = ConstructDamage(combo->attacks[i] ? *combo->attacks[i] : DamageObject());
    hit->overridedData.disableDeath = true;
    // Of three attacks, only index 2 satisfies i + 1 == 3 and is marked last.
    hit->overridedData.isLast = i + 1 == combo->attacks.size();
    hit->finalState = UNITSTATE::STANDUP;
    if (hit->overridedData.isLast) hit->overridedData.reaction = ReactionType::HitAndStandUp;
    _damageObjects.push_back(hit);
  }
}

// A later call may replace the finder while it has no hub, so callers should not hold on to the
// returned reference.
TargetFinder& ContiniousAttacksSkill::Finder() {
  // Made on first use: a unit's skills may be made before its combat hub.
  if (!_finder || !_finder->Combat()) {
    const ComboModelPtr& combo = Data().combo;
    _finder = std::make_unique<TargetFinder>(
        CombatManager::Of(Unit()), combo ? combo->optimalUsageDistance : engine::Vector2(), true, true, false, false,
        std::vector<UNITSTATE>{UNITSTATE::DEATH, UNITSTATE::GROUNDHIT, UNITSTATE::KNOCKDOWN,
                               UNITSTATE::KNOCKDOWNGROUNDED, UNITSTATE::STANDUP});
  }
  return *_finder;
}

int ContiniousAttacksSkill::AttackCount() const { return static_cast<int>(_damageObjects.size()); }

bool ContiniousAttacksSkill::IsAvailable() {
  // The index is back at 0 whenever no use is running, so the last test then simply asks for at
  // least one attack.
  return AbstractActiveSkill::IsAvailable() && Finder().HasTarget() && _currentAttackIndex < AttackCount();
}

void ContiniousAttacksSkill::Reset() {
  AbstractActiveSkill::Reset();
  _currentAttackIndex = 0;
  _sendDamageQuantity = 0;
}

void ContiniousAttacksSkill::OnUse() {
  AbstractUnit* unit = Unit();
  // The target is fixed here for the whole use; later hits go to this enemy without a new search.
  _selectedEnemy = Finder().Target();
  SetState(UNITSTATE::ATTACK);
  UnitUtils::UseSkillLayer(unit);
  if (AbstractMovement* movement = unit->Movement()) {
    movement->Gravity(false);
    movement->rootMotionDisabled = true;
  }
  // Both counters are cleared before the events are registered, so the first hit event sends hit
  // 0.
  _currentAttackIndex = 0;
  _sendDamageQuantity = 0;
  RegisterAnimatorEvents();
  StartSkillSequence();
}

engine::Routine ContiniousAttacksSkill::SkillSequence() { return Sequence(this); }

engine::Routine ContiniousAttacksSkill::Sequence(ContiniousAttacksSkill* skill) {
  // This raw pointer is used only before the first wait; after it, the listener and AttackEnded
  // ask _selectedEnemy again, as the enemy may be gone by then.
  AbstractUnit* enemy = skill->_selectedEnemy.Get();
  if (enemy) {
    if (CombatManager* hub = CombatManager::Of(enemy))
      if (IUnitReactionManager* reactions = hub->ReactionManager()) reactions->InterruptAll();
    if (AbstractUnitAnimator* animator = enemy->UnitAnimator()) animator->ResetAllTriggers();
  }
  if (AbstractUnitAnimator* animator = skill->UnitAnimator()) animator->ResetAllTriggers();
  co_await engine::EndOfFrame{};
  const ComboModelPtr& combo = skill->Data().combo;
  if (combo && combo->UseSingleAnimation) {
    std::shared_ptr<PlayAnimation> play = skill->_stateMachine.Enter<PlayAnimation>(combo->SingleAnimation);
    if (play) co_await play->Play();
    // One hit per attack; a clip short of hit events is let go a moment after it ended.
    const float giveUpAt = engine::Time::time() + MissingHitsGrace;
    while (skill->_sendDamageQuantity < skill->AttackCount() && engine::Time::time() < giveUpAt)
      co_await engine::NextFrame{};
  } else if (combo) {
    // The loop index follows the clips, not the hits: a clip with two hit events sends two hits,
    // and the next clip goes on from there.
    for (int i = 0; i < skill->AttackCount(); ++i) {
      skill->_currentAttackIndex = i;
      const DamageObjectPtr& attack = combo->attacks[static_cast<std::size_t>(i)];
      const AnimatorTriggerInfo trigger = attack ? attack->attackTrigger : AnimatorTriggerInfo();
      co_await skill->StartTrigger(trigger);
    }
  }
  skill->SkillComplete();
}

void ContiniousAttacksSkill::AnimatorEventsListener(const std::string& eventName) {
  // With three hits prepared, a fourth event finds the counter at 3 and is ignored, which also
  // keeps the index below in range.
  if (eventName != AnimatorEventsConfig::CHECK_FOR_HIT || _sendDamageQuantity >= AttackCount()) return;
  const DamageObjectPtr& hit = _damageObjects[static_cast<std::size_t>(_sendDamageQuantity)];
  // The hit is counted before it is sent, and even when the enemy is gone. Otherwise the wait in
  // Sequence would run its full grace time for a hit that can no longer land.
  ++_sendDamageQuantity;
  AbstractUnit* enemy = _selectedEnemy.Get();
  CombatManager* hub = Combat();
  if (!hit || !enemy || !hub || !hub->DamageSender()) return;
  hub->DamageSender()->SendDamage(*hit, {enemy});
}

void ContiniousAttacksSkill::AttackEnded() {
  // Cut short before the last blow (whose stand-up returns the victim to its feet), the victim
  // would stay in the state our hits leave it (they end it in HIT, not IDLE): its reactions
  // (ours) stop and it is made ready.
  if (AbstractUnit* victim = _selectedEnemy.Get(); victim && _sendDamageQuantity < AttackCount())
    if (CombatManager* victimHub = CombatManager::Of(victim)) {
      if (IUnitReactionManager* reactions = victimHub->ReactionManager()) reactions->InterruptAll();
      victimHub->Ready();
    }
  if (_finder) _finder->Target(nullptr);
  _selectedEnemy = nullptr;
  _currentAttackIndex = 0;
  _sendDamageQuantity = 0;
  UnregisterAnimatorEvents();
  AbstractUnit* unit = Unit();
  if (!unit) return;
  UnitUtils::RestoreLayer(unit);
  // The body is moved before gravity returns, so the hero falls or stands from where the model
  // ended.
  unit->MoveBodyToAnimator();
  if (AbstractMovement* movement = unit->Movement()) {
    movement->Gravity(true);
    movement->rootMotionDisabled = false;
  }
}

void ContiniousAttacksSkill::OnSkillComplete() {
  // The state machine is left first, then the shared clean-up runs; an interruption differs only
  // in how it leaves the machine.
  _stateMachine.Exit();
  AttackEnded();
}

void ContiniousAttacksSkill::OnInterrupt() {
  _stateMachine.Interrupt();
  AttackEnded();
}

}  // namespace game
