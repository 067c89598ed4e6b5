#pragma once
// A finishing move: the hero locks onto one enemy in front and beats it with every attack of
// a combo in a row, each hit to that enemy alone; the last flips it over. Type Fatality.
//
// - Target: the nearest in depth within the combo's optimalUsageDistance ahead, on the
//   ground, within "hitZRange" in depth, not dead, knocked down, hit on the ground or getting
//   up (a unit standing up takes no hits, and stopping its stand-up would leave it there).
// - Hits, built once for the skill's life: each attack's copy with disableDeath, ending the
//   victim in STANDUP, isLast on the last, and the last with the HitAndStandUp reaction.
// - Available: the base test, a target, and an attack to play.
// - Use: the target is kept; ATTACK, skill layer, no gravity, no root motion. The enemy's
//   reactions stop and both animators drop their triggers; one frame end. Single form: the
//   combo's SingleAnimation plays and the skill waits for one hit per attack (a clip with too
//   few "check4Hit" events ends 0.5 s after the clip). Split form: each attack's trigger plays
//   for its clip length. Then the skill completes.
// - Every "check4Hit" sends the next prepared hit (none once all are sent).
// - Ends: cut short before the last hit, the victim's reactions stop and it is made ready
//   (IDLE: the hits end it in HIT, only the last stands it up); the target is forgotten, counters 0, events dropped, the body goes to its
//   model, back on its layer with gravity and root motion; IDLE by the base's clean end.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/SkillStateMachine.h"
#include "game/skills/continuous/ContiniousAttacksSkillModel.h"
#include "game/skills/targeting/TargetFinder.h"

namespace game {

class ContiniousAttacksSkill : public AbstractActiveSkill<ContiniousAttacksSkillModel> {
 public:
  // How long a single clip with too few hit events is waited for after it ended.
  static constexpr float MissingHitsGrace = 0.5f;

  ContiniousAttacksSkill(AbstractUnit* unit, const ContiniousAttacksSkillModel& model);

  SkillType Type() const override { return SkillType::Fatality; }
  bool IsAvailable() override;
  void Reset() override;

  AbstractUnit* SelectedEnemy() const { return _selectedEnemy.Get(); }
  int SentHits() const { return _sendDamageQuantity; }

 protected:
  void OnInterrupt() override;
  void OnSkillComplete() override;
  void OnUse() override;
  engine::Routine SkillSequence() override;
  void AnimatorEventsListener(const std::string& eventName) override;

 private:
  static engine::Routine Sequence(ContiniousAttacksSkill* skill);
  TargetFinder& Finder();
  int AttackCount() const;
  void AttackEnded();

  std::unique_ptr<TargetFinder> _finder;
  SkillStateMachine _stateMachine;
  int _currentAttackIndex = 0;
  int _sendDamageQuantity = 0;
  std::vector<DamageObjectPtr> _damageObjects;
  engine::Ref<AbstractUnit> _selectedEnemy;
};

}  // namespace game
