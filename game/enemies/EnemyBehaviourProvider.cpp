#include "game/enemies/EnemyBehaviourProvider.h"

#include "engine/bt/BehaviourTreeRunner.h"
#include "engine/bt/BtLibrary.h"
#include "engine/core/Engine.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyTasks.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"

namespace game {

engine::BehaviourTreeRunner* EnemyBehaviourProvider::Runner() {
  if (!_runner) {
    _runner = gameObject().GetComponent<engine::BehaviourTreeRunner>();
    if (!_runner) _runner = gameObject().AddComponent<engine::BehaviourTreeRunner>();
  }
  return _runner.Get();
}

engine::BehaviourTree* EnemyBehaviourProvider::Tree() const { return _runner ? _runner->Tree() : nullptr; }

void EnemyBehaviourProvider::InitBehaviour(const std::string& file, EnemyController* enemy) {
  _enemy = enemy;
  engine::BehaviourTreeRunner* runner = Runner();
  if (!runner || file.empty()) return;
  engine::BtLibrary& library = engine::BtLibrary::Of(gameObject().engine());
  EnemyTasks::Register(library);
  std::unique_ptr<engine::BehaviourTree> tree = library.Build(file);
  runner->setEnabled(false);
  runner->SetTree(std::move(tree));
  if (engine::BehaviourTree* t = runner->Tree(); t && enemy) {
    t->SetVariableValue("Unit", engine::Ref<engine::Object>(enemy));
    t->SetVariableValue("WaitMin", enemy->Settings().attackDelay.x);
    t->SetVariableValue("WaitMax", enemy->Settings().attackDelay.y);
    t->SetVariableValue("AttacksInARowAvailable", enemy->Settings().maxAttacksInARow);
  }
  runner->setEnabled(true);
}

void EnemyBehaviourProvider::StartBehaviour() {
  enabledBehaviour = true;
  if (engine::BehaviourTreeRunner* runner = Runner(); runner && !runner->enabled()) runner->setEnabled(true);
}

void EnemyBehaviourProvider::UpdateVariables() {
  engine::BehaviourTree* tree = Tree();
  EnemyController* enemy = _enemy.Get();
  if (!tree || !enemy) return;
  HealthSystem* health = enemy->Health();
  tree->SetVariableValue("Health", health ? health->Noramalized() : 0.0f);
  tree->SetVariableValue("State", static_cast<int>(enemy->State() ? enemy->State()->State() : UNITSTATE::IDLE));
  AbstractUnit* target = enemy->UnitTarget();
  UnitStatsManager* targetStats = target ? target->StatsManager() : nullptr;
  tree->SetVariableValue("TargetDead", targetStats ? targetStats->IsDead() : false);
  tree->SetVariableValue("Tactic", static_cast<int>(enemy->Tactic()));
  tree->SetVariableValue("Target", engine::Ref<engine::Object>(target));
  tree->SetVariableValue("InBattleground", enemy->InBattleground());
  tree->SetVariableValue("AttackTime", enemy->NextAttackTime());
  tree->SetVariableValue("UnitPositionX", enemy->transform().position().x);
  tree->SetVariableValue("TargetPositionX", target ? target->transform().position().x : 0.0f);
}

void EnemyBehaviourProvider::SendEvent(const std::string& name) {
  if (engine::BehaviourTree* tree = Tree()) tree->SendEvent(name);
}

void EnemyBehaviourProvider::FixedUpdate() {
  if (enabledBehaviour) UpdateVariables();
}

}  // namespace game
