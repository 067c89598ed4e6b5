#pragma once
// The web yank: the launcher's hold follow-up. Type WebStrike (64).
//
// - Available: the hero in an attack state (ATTACK too inside the launcher's hand-over), on
//   the ground, and the enemy not in the air. No cooldown test.
// - Routine: the wind-up clip; the pull clip (its length T) fires while the enemy's Yank
//   reaction begins (its other reactions and routines stopped first; a yank still running
//   from before is interrupted; an enemy without the reaction is pulled all the same) and a
//   tween sequence pulls the enemy to the hero's front (x eased by yankCurve) over T; after
//   T x yankAnimationTimeScale the skill reports Success at once (the task manager may move
//   on) and lets the web go at both ends; after the rest of T the enemy is stunned
//   (yankStun as a Stun for enemyStunDuration). Then the hero faces his way again, hands
//   over to a queued skill or goes to IDLE.
// - Interrupted: the web is let go at the hand; a pull still under way is stopped where it
//   is and the enemy is stunned.

#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/skills/web/AbstractWebSkill.h"
#include "game/skills/web/WebYankSkillModel.h"

namespace game {

class WebYankSkill : public AbstractWebSkill<WebYankSkillModel> {
 public:
  using AbstractWebSkill::AbstractWebSkill;

  SkillType Type() const override { return SkillType::WebStrike; }
  bool IsAvailable() override;

 protected:
  void OnUse() override;
  void OnSkillComplete() override {}
  void OnInterrupt() override;
  engine::Routine SkillSequence() override;

 private:
  static engine::Routine Yank(WebYankSkill* self);
  static engine::Routine YankEnemyRoutine(WebYankSkill* self);
  void StartYankReaction();
  void EnemyStun();

  engine::Sequence moveEnemySequence;
};

}  // namespace game
