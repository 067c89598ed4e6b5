#pragma once
// The web air yank: while the air launcher runs, the web button webs the enemy it threw up and
// yanks him down to the floor. Type WebAirYank (128). The launcher asks it first.
//
// - Available (no cooldown, health or ground test): the first enemy around on the side the
//   hero faces that is in an AirLaunch reaction, and the runningSkillCondition skill running.
//   While the yank runs the test never changes its enemy.
// - Routine: the hero turns to the enemy; the enemy, on the skill layer, stops his launch
//   and hangs where he is (gravity off); the shot plays (its "spawnWeb" webs his chest);
//   then the fall starts on the enemy himself (KNOCKDOWNGROUNDED and a tweened fall from his
//   height over his fall clip, landing with fallDamage), the yank plays, the web is let go at
//   both ends webDespawnToFinalDelay before its end; the hero turns back and is IDLE.
// - Completion: the enemy back on his own layer with gravity. Interruption: the web goes,
//   and an enemy whose fall has not begun is brought down all the same.

#include <string>

#include "engine/routine/Routine.h"
#include "game/skills/web/AbstractWebSkill.h"
#include "game/skills/web/WebAirYankSkillModel.h"

namespace game {

class WebAirYankSkill : public AbstractWebSkill<WebAirYankSkillModel> {
 public:
  using AbstractWebSkill::AbstractWebSkill;

  SkillType Type() const override { return SkillType::WebAirYank; }
  bool IsAvailable() override;

 protected:
  void OnUse() override;
  void OnSkillComplete() override;
  void OnInterrupt() override;
  engine::Routine SkillSequence() override;
  void AnimatorEventsListener(const std::string& eventName) override;

 private:
  static engine::Routine Yank(WebAirYankSkill* self);
  static engine::Routine Fall(engine::Ref<AbstractUnit> enemy, AnimatorTriggerInfo fall, DamageObjectPtr damage);
  AbstractUnit* FindAirborneEnemy() const;
  void StartFall();
  void EnemyGravity(bool on);
};

}  // namespace game
