#pragma once
// The bridge between an enemy and its behaviour tree (run by the BehaviourTreeRunner on the
// same object).
// - InitBehaviour(file, enemy): builds the tree from the file (refused trees leave the enemy
//   without one, with the load error logged), writes "Unit", "WaitMin", "WaitMax" and
//   "AttacksInARowAvailable" once and starts the tree afresh.
// - StartBehaviour(): enables the tree (a running one is left alone). From then on every
//   physics step UpdateVariables writes, in order, "Health", "State", "TargetDead", "Tactic",
//   "Target", "InBattleground", "AttackTime", "UnitPositionX", "TargetPositionX" (with no
//   target: not dead, position 0): each one some task of the tree binds to; one that no task
//   reads is not worked out. The enemy's InBattleground (which moves it to the out-of-stage
//   layer and back) is asked every step either way.
// - SendEvent(name) and the named ones (TakeHit, StartCounterAttack, Defend, Evade) queue
//   "TakeHit", "CounterAttack", "Defend", "Evade" for the tree's next tick.

#include <string>

#include "engine/core/Object.h"
#include "game/units/UnitComponent.h"

namespace engine {
class BehaviourTree;
class BehaviourTreeRunner;
struct BtEntry;
}  // namespace engine

namespace game {

class EnemyController;

class EnemyBehaviourProvider : public UnitComponent {
 public:
  EnemyBehaviourProvider() { wantsLateUpdate = false; }

  bool enabledBehaviour = false;

  void InitBehaviour(const std::string& file, EnemyController* enemy);
  void StartBehaviour();
  void UpdateVariables();
  void SendEvent(const std::string& name);
  void TakeHit() { SendEvent("TakeHit"); }
  void StartCounterAttack() { SendEvent("CounterAttack"); }
  void Defend() { SendEvent("Defend"); }
  void Evade() { SendEvent("Evade"); }
  // Does nothing: the controller keeps the attack time.
  void SetNextAttackTime() {}
  engine::BehaviourTree* Tree() const;

  void FixedUpdate() override;

 private:
  engine::BehaviourTreeRunner* Runner();
  // The variables UpdateVariables sets every step, found once per tree (InitBehaviour forgets
  // them when it puts a new tree in place).
  enum Variable { kHealth, kState, kTargetDead, kTactic, kTarget, kInBattleground, kAttackTime, kUnitX, kTargetX, kCount };
  engine::BtEntry* _variables[kCount] = {};
  unsigned _bound = 0;  // bit v: some task reads _variables[v] (fixed once the tree is built)
  const engine::BehaviourTree* _variablesOf = nullptr;
  engine::Ref<EnemyController> _enemy;
  engine::Ref<engine::BehaviourTreeRunner> _runner;
};

}  // namespace game
