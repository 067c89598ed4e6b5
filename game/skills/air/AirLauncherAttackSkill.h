#pragma once
// The air combo: the hero jumps up beside an enemy that an air launch threw up, holds it at a
// fixed distance and strikes it for as long as the player taps in time, ends with an exit
// blow that drops it in a tweened fall, and lands. Type AirCombo (8).
//
// - Available: the base test, an enemy around that the hero faces is in its AirLaunch
//   reaction (the first such becomes the selected enemy), and the hero owns an air launcher.
// - TryContinue(PRESS or RELEASE, never HOLD): accepted once per attack when the number of
//   hits sent is listed in availableForContinueAttackIndexes and an attack and a hit remain;
//   answers whether a continuation is asked for.
// - Routine: the enemy's reactions and routines stop, both lose gravity and go to the skill
//   layer, they face each other; the crouch plays. The hero is invulnerable during the jump,
//   rising along jumpCurve to d beside the enemy (d = max(both capsule radii, the model's
//   distance)), x kept inside the level's ends. Then, every frame until the exit blow, the
//   bounds control pulls the hero back inside the ends and the enemy is pulled beside the hero
//   (a critically damped spring of 0.2 s; its height never changes). Attack steps: play the
//   next attack animation (the last one once finalised) and wait it; an enemy at 0 health
//   finalises the combo (the last animation with the last hit next); without a tap or after
//   the exit blow the hero lands (TweedLand with the landing picked by the attacks played)
//   and the skill completes.
// - "check4Hit": hit k (the last once finalised, else the hits sent so far), a part of a whole
//   hit, isLast on the last. Without a tap, at an exit entry for k (the enemy alive), or at
//   the last hit (with the last entry), it is the exit blow: the entry's animation indexes,
//   no reactions of the handler chain, focus x (1 + "attackPowerComboBonusScaler"); the
//   bounds control stops, the enemy's routines stop, it is back on its layer and falls in
//   TweenFallDown with the hero preset's "Hit" clip of that index. Otherwise the hit ends
//   the victim in HIT.
// - Ends: the hero is back on its layer with gravity and root motion, not invulnerable, no
//   events; the enemy is back on its layer. Interrupted, or landed while the enemy is still
//   held (no exit blow was sent), the enemy is dropped: on a host the enemy's own stops do not
//   reach, its body goes to its model, one physics step, FallDown without a hit, one more
//   physics step.
// - Reset (kept as the interface's Reset too): flags off, indexes 0, the hero's gravity off.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/routine/Routine.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/air/AirLauncherAttackSkillModel.h"

namespace game {

class AirLauncherAttackSkill : public AbstractActiveSkill<AirLauncherAttackSkillModel> {
 public:
  using AbstractActiveSkill::AbstractActiveSkill;
  ~AirLauncherAttackSkill() override;

  SkillType Type() const override { return SkillType::AirCombo; }
  bool IsAvailable() override;
  void Reset() override;
  bool TryContinue(BUTTONSTATE state) override;

  bool HasEnemyInAir();
  bool HasNextAttacks() const;
  AbstractUnit* SelectedEnemy() const { return _selectedEnemy.Get(); }
  int CurrentAttackIndex() const { return _currentAttackIndex; }
  int NextAnimationIndex() const { return _nextAnimationIndex; }
  // The hero's x interval inside the level's ends (lower, upper); empty (lower > upper) when
  // the level has no extent.
  engine::Vector2 Bounds() const { return _bounds; }
  // One spring step of the enemy pull: `current` toward `target` over `dt` (0.2 s smoothing).
  static float SpringStep(float current, float target, float dt);

 protected:
  void StopRoutine() override;
  void OnInterrupt() override;
  void OnSkillComplete() override;
  void OnUse() override;
  engine::Routine SkillSequence() override;
  void AnimatorEventsListener(const std::string& eventName) override;
  void FinalizeAttack() override;

 private:
  static engine::Routine Sequence(AirLauncherAttackSkill* skill);
  static engine::Routine Rise(AirLauncherAttackSkill* skill, float duration);
  static engine::Routine BoundsControl(AirLauncherAttackSkill* skill);
  static engine::Routine Land(AirLauncherAttackSkill* skill);
  static engine::Routine Drop(engine::Ref<AbstractUnit> enemy);

  float Distance() const;
  void ComputeBounds();
  float ClampIntoBounds(float x) const;
  void CorrectEnemyPosition(const engine::Vector3& heroPosition);
  void SendDamage();
  void SendFinalDamage(DamageObjectPtr hit);
  void StartBoundsController(engine::Routine routine);
  void StopBoundsController();
  void AttackEnded();
  void ReleaseEnemy(bool drop);

  engine::Ref<AbstractUnit> _selectedEnemy;
  int _currentAttackIndex = 0;
  int _nextAnimationIndex = 0;
  bool _continueAttack = false;
  bool _isFinalized = false;
  bool _isFinalAttack = false;
  engine::RoutineHandle _boundsController;
  bool landReactionCompleted = false;
  bool landReactionInterrupted = false;
  engine::Vector2 _bounds{1, -1};
  // The enemy was taken up by this use and not yet let go (its fall or drop not started).
  bool _holdsEnemy = false;
};

}  // namespace game
