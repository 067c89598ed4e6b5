#pragma once
// The melee combo: plays the attacks of a combo one after another, one animation per attack,
// each hit sent on an animation event of that animation. This is the hero's variant, which
// goes on to the next attack only while the player keeps pressing (or where an attack is
// marked to follow by itself); BotActiveAttackSkill always plays the whole combo.
//
// Availability: the base test, a combo given at creation, and (with
// disableOutOfRangeAttack) a target found by the skill's finder: the model's usage range,
// forward only, grounded targets, no depth limit, every state admitted. The target found at
// the availability test is remembered for the use.
//
// A use: the animation events are subscribed (and the long-attack hit box's reports), the
// combo is selected (the hits of every attack prepared, in order: the last marked isLast and
// its focus raised by the unit's "attackPowerComboBonusScaler"), the unit goes to ATTACK and
// the routine starts. A combo without attacks logs "error while use attack index:{0} attacks
// count:{1}" and the skill is interrupted.
//
// One step of the routine per attack:
// 1. The hit of this attack is not reported yet; TryAutoContinueAttack (hero: the next attack
//    is requested only after a finishing blow was chosen); the hero turns to the nearest
//    enemy within the usage range.
// 2. After a finishing blow was chosen: its animation plays, then more than
//    finalAttackDuration seconds are waited and the skill completes with a 0.6 s cooldown
//    (FinalizeAttackComplete).
// 3. Otherwise the attack's animation plays. After it: an isAutoAttackNext attack requests
//    the next; with continueFirstAttack the first two attacks request the next at once;
//    otherwise up to 0.15 s more are waited for the attack's hit.
// 4. The next step runs when a finishing blow was chosen, or when an attack is still
//    prepared, no skill is queued and the next attack was requested (or the attack now due
//    follows by itself); otherwise the skill completes.
// So the press that continues the combo counts from the start of a step until its decision.
//
// Animation events: "check4Hit" sends the next prepared hit (or the finishing blow) through
// the hub's CheckForHit, also to the remembered target alone when the unit faces it and the
// hit box missed it; the hero's last regular hit knocks down and marks the combo full.
// (These are the hero's choices; Policy() lets a variant drop each of them.)
// "check4HitStart" switches the long-attack hit box on with the current attack ("Try start
// long attack"; "Try start long attack failed" without one); "check4HitEnd" switches it off,
// and moves on to the next attack when this attack reported no hit.
// Each "check4Hit" takes one prepared hit and advances the combo once (a clip with two of
// them plays two attacks' hits); the reports of one hit-box activation advance it once,
// however many units the box reached; a report whose units include one at 0 health finalizes: a kill
// on an attack that neither knocks down nor ends the combo skips ahead to one finishing blow
// (the first later attack that knocks down or can be final, else the last), made a
// knockdown; a kill on a knockdown or on the last attack ends the skill finalAttackDuration
// seconds later. Either way the queued skill is dropped and the cooldown is 0.6 s.
//
// TryContinue(phase) requests the next attack when the phase is the model's button phase,
// the skill runs, nothing was requested yet, an attack is prepared and no finishing blow was
// chosen; it always answers false, so the task manager goes on to its chaining rules.
// Completion: the attack ends (routine and the finishing wait stopped, events and hit-box
// reports dropped, index and flags reset, target forgotten, hit box off), the unit goes to
// IDLE and a queued skill starts. Interruption: the attack ends.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/combat/DamageObject.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/ComboModel.h"
#include "game/skills/melee/AttackSkillModel.h"
#include "game/skills/targeting/TargetFinder.h"

namespace game {

class AbstractLongAttack;

class ActiveAttackSkill : public AbstractActiveSkill<AttackSkillModel> {
 public:
  // The longest wait for an attack's hit after its animation.
  static constexpr float HitWaitDuration = 0.15f;
  // The cooldown after a kill ended the combo.
  static constexpr float CooldownAfterKill = 0.6f;

  ActiveAttackSkill(AbstractUnit* unit, const AttackSkillModel& model, ComboModelPtr combo);
  ~ActiveAttackSkill() override;

  SkillType Type() const override { return SkillType::Attack; }
  // The selected combo's optimalUsageDistance; (0, 0) without a combo.
  engine::Vector2 UsageRange() const override;
  bool IsAvailable() override;
  bool TryContinue(BUTTONSTATE state) override;

  // A combo is selected and the current attack index lies within it.
  bool IsAttackPrepared() const;
  int CurrentAttackIndex() const { return currentAttackIndex; }
  bool ContinueAttack() const { return continueAttack; }
  bool IsFinalized() const { return _isFinalized; }
  std::size_t PreparedHits() const { return _damageObjects.size(); }
  const ComboModelPtr& SelectedCombo() const { return selectedCombo; }
  // The target found at the last availability test; none after the skill ended.
  AbstractUnit* CurrentTarget() const { return _target.Get(); }

 protected:
  using AbstractActiveSkillBase::ConstructDamage;

  void StopRoutine() override;
  void OnInterrupt() override;
  void OnSkillComplete() override;
  void OnUse() override;
  engine::Routine SkillSequence() override;
  void RegisterAnimatorEvents() override;
  void UnregisterAnimatorEvents() override;
  void AnimatorEventsListener(const std::string& eventName) override;
  void FinalizeAttack() override;
  virtual void StartAttack();
  virtual void TryAutoContinueAttack();
  // The choices a combo of this kind makes when it sends its hits; each is separate, so a
  // variant picks its own set instead of copying the combo.
  struct SendPolicy {
    // Each step turns the unit to the nearest enemy within the usage range.
    bool turnToNearestEnemy = true;
    // The last regular hit (the queue's last, no finishing blow) knocks down ...
    bool lastRegularHitKnocksDown = true;
    // ... and marks the combo full.
    bool lastRegularHitFillsCombo = true;
    // The remembered target missed by the hit box gets the hit only while the unit faces it.
    bool extraSendNeedsFacing = true;
  };
  // The hero's combo: all four.
  virtual SendPolicy Policy() const { return {}; }

  bool AttackRangeAllowed();
  void SelectCombo();
  int AttackCount() const;
  // The configured attack at `index` (an empty hit for a missing entry).
  const DamageObject& AttackAt(int index) const;
  // The hit box's damage for the current attack; none without a prepared attack.
  DamageObjectPtr ConstructDamage();
  void SendDamage();
  // A report of the long-attack hit box.
  void CheckIsDamageSended(const std::vector<AbstractUnit*>& hitUnits);
  // A hit was sent to `hitUnits`: a kill finalizes; `advance` moves the combo to the next attack.
  void NoteHit(const std::vector<AbstractUnit*>& hitUnits, bool advance);
  void AttackEnded();
  void FinalizeAttackComplete();

  ComboModelPtr _initializedCombo;
  engine::RoutineHandle _finalizeAttackRoutine;
  std::deque<DamageObjectPtr> _damageObjects;
  std::vector<AbstractUnit*> _extraTarget;  // kept for the extra send to the target
  DamageObjectPtr _finalAttack;
  ComboModelPtr selectedCombo;
  int currentAttackIndex = 0;
  bool continueAttack = false;
  bool _isFinalized = false;
  bool _isDamageSended = false;
  TargetFinder _unitFinder;
  engine::Ref<AbstractUnit> _target;

 private:
  DamageObjectPtr BuildDamage(int index);
  void TryAddExtraFocus(DamageObject& damage);
  void StopFinalizeRoutine();
  static engine::Routine Steps(ActiveAttackSkill* skill);
  static engine::Routine FinalizeWait(ActiveAttackSkill* skill);

  // The attack the hits of the current step belong to (the index before it moved on).
  int _hitAttackIndex = 0;
  // The hit box of this activation has reported a hit already.
  bool _boxReported = false;
  engine::Ref<AbstractLongAttack> _longAttack;
  engine::EventToken _longAttackToken = 0;
};

}  // namespace game
