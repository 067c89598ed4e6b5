#pragma once
// An enemy that fights: it runs its behaviour tree (EnemyBehaviourProvider), takes its turn to
// attack through the enemy registry, and dies as follows.
//
// - EnableAI(v): stored, the unit's IsActive follows, then CheckAIState. CheckAIState: AI on
//   and a target → the tree is started (StartBehaviour; a running tree is left alone). AI off
//   never stops the tree: it keeps its variables and the tasks see the AI is off.
// - Tactic(t) (the setter): an equal value does nothing; otherwise it is stored, every other
//   active enemy's tree gets "SetTactic", and this enemy's variables are pushed at once.
//   SetEnemyTactic writes the field without any of that.
// - SetSettings(s): keeps s, adds the changeable stats "evasionChance" and "defenceChance",
//   and (re)starts the tree s names with the enemy's variables.
// - WalkTo(range, margin, run, speed, keepMinimal): stands still (true) inside the band
//   [range, range + margin] in front of the target; walks in when too far (keepMinimal) and
//   out when too close, answering whether the walk arrived; false when it cannot move now.
// - SelectAfterAttackTactic: the next attack no sooner than now + a draw in attackInterval,
//   and a new waiting strategy from the after-attack list (the old one is not stopped).
// - UpdateWaitTactics: stops the waiting strategy and draws a new one from the wait list.
// - WaitTactic (one step of waiting): nothing while the enemy is off its "Enemy" layer, in a
//   state it cannot move in, its AI is off or its target is not alive; a missing strategy is
//   replaced by the stand-in (drawn anew next step) with a fresh walk back into view; out of
//   the camera's view while the waiting strategy does not run, the walk back into view takes
//   the step (first drawing a new waiting strategy when the walk was not started); a
//   finished waiting strategy is replaced; else the waiting strategy takes its step.
// - InViewCamera: x inside the camera's follow area widened by cameraAreaFollow (always
//   true without a camera). ContainsValidPosition(range, target): a point range.x in front
//   of the target on the enemy's side lies between the level's borders widened by the
//   target's radius (always true without borders).
// - InBattleground: outside the level's borders the enemy is put on the "OutOfStage" layer
//   (false); back inside it returns to its own layer.
// - RequestDeath (health at 0): ignored while alive, while a death is already waiting, or
//   while a knockdown-family reaction runs (HitKnockdown, Knockdown, GroundHit, AirLaunch,
//   FallDown, Yank: its end calls Death). When the killing hit's skill still runs, Death
//   follows the skill's end; otherwise Death follows after "deathDelay" seconds.
// - Death: once. Every skill reset, AI off, marked dead, layer "Ignore Raycast", stopped,
//   removed from the enemy registry, the death animation (unless lying on the ground), state
//   DEATH; the registry's enemy-death event; after "deathDelay" the loot (lootBox through
//   the LootDropper on its object); the object is destroyed max("deathDelay", 2) + 1 seconds
//   after death, so the loot always comes first (a stage ends only after its last death,
//   and the won fight stays on screen longer than the death delay).
//   A dead enemy plays no reaction again (its reactions are interrupted and its hit states
//   emptied).
// - Activation registers the enemy; deactivation and destruction take it off the registry.
// Revive does nothing (enemies do not come back).

#include <cstdint>
#include <memory>

#include "game/enemies/AbstractEnemyMoveStrategy.h"
#include "game/enemies/WaitTacticSettings.h"

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "game/core/IActiveSkill.h"
#include "game/enemies/EnemyBehaviourSettings.h"
#include "game/units/AbstractUnit.h"
#include "game/units/IEnemyAttacker.h"
#include "game/units/IEnemySkillUser.h"
#include "game/units/UnitStats.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class CameraFollow;
class CombatManager;
class EnemyBehaviourProvider;
struct LootBox;

class EnemyController : public AbstractUnit, public IEnemyAttacker, public IEnemySkillUser {
 public:
  EnemyController() {
    unitType = UnitType::Enemy;
    // The death that waits for the killing skill is checked every physics step.
    wantsFixedUpdate = true;
  }

  bool isBoss = false;
  bool enableAI = true;
  // How far outside the camera's follow area still counts as in view, and how an enemy out
  // of view walks back.
  float cameraAreaFollow = 0;
  MoveRandomSettings moveToViewAreaSettings;
  engine::Ref<AbstractUnit> unitTarget;

  // IEnemyAttacker
  float NextAttackTime() const override { return _nextAttackTime; }
  void NextAttackTime(float value) { _nextAttackTime = value; }
  float Distance() override;
  bool HasRunningSkill() override;
  bool PreparedPriority(int* priority) override;
  ENEMYTACTIC Tactic() const override { return enemyTactic; }
  void SetEnemyTactic(ENEMYTACTIC tactic) override { enemyTactic = tactic; }
  void EnableAI(bool value) override;
  void SendBehaviourEvent(const char* name) override;

  bool EnableAI() const { return enableAI; }
  void Tactic(ENEMYTACTIC value);
  AbstractUnit* UnitTarget() const { return unitTarget.Get(); }
  void UnitTarget(AbstractUnit* target);
  const EnemyBehaviourSettings& Settings() const { return _settings; }
  void SetSettings(const EnemyBehaviourSettings* settings);
  EnemyBehaviourProvider* BehaviourProvider();
  // CombatManager::Of(this), kept while that hub stays (asked by the tree every tick).
  CombatManager* Hub();
  float ZAxisDistance();
  // On the level's battle ground (alive, between the horizontal borders when there are any).
  bool InBattleground();
  void StartInsideBattleState();
  void StartOutsideBattleState();
  bool InViewCamera() override;
  // The camera's follow area along x (min, max); false without a battle camera.
  bool CameraAreaX(engine::Vector2* range);
  // The battle camera's follow rig (found once), or null.
  CameraFollow* BattleCamera() override;
  float CameraAreaFollow() const override { return cameraAreaFollow; }
  bool ContainsValidPosition(engine::Vector2 range, AbstractUnit* target);
  bool CanFindCorrectPosition(float unitRadius, float targetRadius, engine::Vector2 attackRange);
  void UpdateWaitTactics();
  IEnemyMoveStrategy* WaitStrategy() const { return _moveStrategy.get(); }
  IEnemyMoveStrategy* MoveToViewStrategy() const { return _moveToViewStrategy.get(); }
  // The navigation agent (a separate object named after the enemy), made on first use when
  // the scene has a navigation strip; none without one.
  engine::NavMeshAgent* Agent();
  engine::NavMeshAgent* ExistingAgent() const;

  void CheckAIState();
  bool WalkTo(float proximityRange, float movementMargin, bool isRun, float speed, bool keepMinimal);
  void WaitTactic();
  void MoveToDirection(engine::Vector3 dir, bool isRun, float speed);
  // Steers to `point` (through the enemy movement; straight without one); true once within
  // stopRadius (no command then).
  bool MoveToPoint(engine::Vector3 point, float speed, float stopRadius, bool isRun) override;
  void LookAtTarget() override;
  void SelectAfterAttackTactic();
  void InterruptAnimations();
  void Stay();

  engine::Transform* Target() override;
  void RequestDeath() override;
  void Death() override;
  void Revive() override {}
  void ResetState() override;
  void StartUnit() override;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;

  ENEMYTACTIC enemyTactic = ENEMYTACTIC::WAITFORATTACK;
  // What it drops after its death delay (its preset's loot; none: nothing).
  std::shared_ptr<const LootBox> lootBox;

 private:
  static engine::Routine DelayedDeath(EnemyController* self, float delay);
  static engine::Routine AfterDeath(EnemyController* self, float deathDelay);
  float StaticStat(float game::UnitStats::*field, float fallback);
  bool BlockedMovementStrategy();

  EnemyBehaviourSettings _settings;
  float _nextAttackTime = 0;
  // The skill whose end the death waits for (weak: the attacker may lose it first).
  std::weak_ptr<IActiveSkill> _deathListener;
  bool _deathPending = false;
  bool _waitsForSkill = false;
  engine::Ref<EnemyBehaviourProvider> _behaviourProvider;
  engine::Ref<CombatManager> _hub;
  std::unique_ptr<IEnemyMoveStrategy> _moveStrategy;
  std::unique_ptr<IEnemyMoveStrategy> _moveToViewStrategy;
  engine::Ref<engine::NavMeshAgent> _agent;
  engine::Ref<CameraFollow> _camera;
};

}  // namespace game
