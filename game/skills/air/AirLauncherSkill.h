#pragma once
// The air launcher: a one-attack variant of the melee combo. Type AirLauncher (4).
//
// - Available: the base test (cooldown, attack state, on the ground; the unit's own health is
//   not tested) and some enemy around is a launch candidate: the unit faces it, its capsule
//   distance lies in usageRange (both ends included) and it is not knocked down (KNOCKDOWN,
//   KNOCKDOWNGROUNDED, GROUNDHIT). Aliveness is not tested here.
// - Use: the first attack's animation plays, then the skill completes. A model whose combo
//   has no attack interrupts every use at once ("error while use attack index...").
// - "check4Hit": the nearest living candidate (ties keep EnemyAround order) gets the first
//   attack made trueStrike, knockDown, isLast, part of a whole hit, with the AirLaunch
//   reaction and the hero's facing; then, with "airLaunchBonusAttack" at 100 or more, the
//   bonus hit (trueStrike, isLast) goes to every enemy around within bonusAttackRadius whose
//   AirLaunch reaction is not running (the one just launched is skipped), with the effect.
// - Completion: the events are dropped and the queued skill is handed the unit; when none
//   started the unit goes to IDLE. Interruption: the events are dropped.

#include <vector>

#include "game/skills/air/AirLauncherSkillModel.h"
#include "game/skills/melee/ActiveAttackSkill.h"

namespace game {

class AirLauncherSkill : public ActiveAttackSkill {
 public:
  AirLauncherSkill(AbstractUnit* unit, const AirLauncherSkillModel& model)
      : ActiveAttackSkill(unit, model, model.combo), _launcher(&model) {}

  SkillType Type() const override { return SkillType::AirLauncher; }
  engine::Vector2 UsageRange() const override { return Model().usageRange; }
  bool IsAvailable() override;
  bool TryContinue(BUTTONSTATE) override { return false; }

  // The launch candidates among the enemies around, in EnemyAround order.
  std::vector<AbstractUnit*> Candidates(bool aliveOnly);

 protected:
  void OnSkillComplete() override;
  engine::Routine SkillSequence() override;
  void AnimatorEventsListener(const std::string& eventName) override;

 private:
  static engine::Routine Launch(AirLauncherSkill* skill);
  void SendDamage();

  const AirLauncherSkillModel* _launcher;
};

}  // namespace game
