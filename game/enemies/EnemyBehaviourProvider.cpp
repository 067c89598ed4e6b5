/*
 * Connects an enemy to its behaviour tree. InitBehaviour builds the tree and writes the settings
 * that stay fixed, StartBehaviour opens the gate, and from then on each FixedUpdate copies the
 * enemy's current state into the tree's variables for its tasks to read. The variable pointers are
 * cached per tree, so they must be looked up again whenever the tree changes.
 */
#include "game/enemies/EnemyBehaviourProvider.h"

#include <variant>

#include "engine/bt/BehaviourTree.h"
#include "engine/bt/BehaviourTreeRunner.h"
#include "engine/bt/Blackboard.h"
#include "engine/bt/BtLibrary.h"
#include "engine/core/Engine.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyTasks.h"
#include "game/units/HealthSystem.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"

namespace game {

// Finds the runner on the same object or adds one, then keeps it. Tree() does not create one, so
// it gives null until this has run.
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
  // With an empty file name the new enemy is still remembered, but the runner and any tree it has
  // stay as they were.
  if (!runner || file.empty()) return;
  engine::BtLibrary& library = engine::BtLibrary::Of(gameObject().engine());
  // Registered before Build, so the library knows the enemy's tasks when it builds the tree from
  // the file.
  EnemyTasks::Register(library);
  std::unique_ptr<engine::BehaviourTree> tree = library.Build(file);
  // The runner stays off while the tree is swapped and its first variables are written.
  runner->setEnabled(false);
  runner->SetTree(std::move(tree));
  // The cached pointers belong to the old tree. Clearing the mark forces a new lookup even if the
  // new tree happens to get the old one's address.
  _variablesOf = nullptr;
  if (engine::BehaviourTree* t = runner->Tree(); t && enemy) {
    // These are written once per tree, so later changes to the enemy's settings do not reach it
    // from here.
    t->SetVariableValue("Unit", engine::Ref<engine::Object>(enemy));
    t->SetVariableValue("WaitMin", enemy->Settings().attackDelay.x);
    t->SetVariableValue("WaitMax", enemy->Settings().attackDelay.y);
    t->SetVariableValue("AttacksInARowAvailable", enemy->Settings().maxAttacksInARow);
  }
  runner->setEnabled(true);
}

// InitBehaviour already enables the runner, but the variables are refreshed only once this flag is
// set.
void EnemyBehaviourProvider::StartBehaviour() {
  enabledBehaviour = true;
  if (engine::BehaviourTreeRunner* runner = Runner(); runner && !runner->enabled()) runner->setEnabled(true);
}

void EnemyBehaviourProvider::UpdateVariables() {
  engine::BehaviourTree* tree = Tree();
  EnemyController* enemy = _enemy.Get();
  if (!tree || !enemy) return;
  engine::Blackboard& board = tree->Variables();
  // The names are looked up once per tree. Their order must match the Variable constants, which
  // index the same slots.
  if (_variablesOf != tree) {
    static const char* const kNames[kCount] = {"Health",         "State",      "TargetDead",    "Tactic",         "Target",
                                               "InBattleground", "AttackTime", "UnitPositionX", "TargetPositionX"};
    _bound = 0;
    for (int i = 0; i < kCount; ++i) {
      _variables[i] = board.Find(kNames[i]);
      // A name the tree lacks keeps its bit clear, which also keeps the code below from using its
      // null pointer. If only Health (0) and TargetDead (2) are bound, the mask is 1 + 4 = 5.
      if (_variables[i] && _variables[i]->bound) _bound |= 1u << i;
    }
    _variablesOf = tree;
  }
  // Only what some task of the tree reads is worked out (nothing else reads a tree's
  // variables); the battle-ground test runs every step, since it also moves the enemy's layer.
  const auto wanted = [this](Variable v) { return (_bound >> v & 1u) != 0; };
  if (wanted(kHealth)) {
    HealthSystem* health = enemy->Health();
    board.Set(_variables[kHealth], health ? health->Noramalized() : 0.0f);
  }
  if (wanted(kState))
    board.Set(_variables[kState], static_cast<int>(enemy->State() ? enemy->State()->State() : UNITSTATE::IDLE));
  AbstractUnit* target = enemy->UnitTarget();
  // Without a target, TargetDead reads false and TargetPositionX reads 0, so neither value alone
  // shows that a target exists.
  if (wanted(kTargetDead)) {
    UnitStatsManager* targetStats = target ? target->StatsManager() : nullptr;
    board.Set(_variables[kTargetDead], targetStats ? targetStats->IsDead() : false);
  }
  if (wanted(kTactic)) board.Set(_variables[kTactic], static_cast<int>(enemy->Tactic()));
  if (wanted(kTarget)) {
    // The handle is made only when the target changed: copying one counts a reference.
    const engine::BtValue* held = &_variables[kTarget]->value;
    // Null when the variable holds another type, in which case the handle is written whatever the
    // target is, even none.
    const auto* current = std::get_if<engine::Ref<engine::Object>>(held);
    if (!current || current->Get() != target) board.Set(_variables[kTarget], engine::Ref<engine::Object>(target));
  }
  const bool inBattleground = enemy->InBattleground();
  if (wanted(kInBattleground)) board.Set(_variables[kInBattleground], inBattleground);
  if (wanted(kAttackTime)) board.Set(_variables[kAttackTime], enemy->NextAttackTime());
  if (wanted(kUnitX)) board.Set(_variables[kUnitX], enemy->transform().position().x);
  if (wanted(kTargetX)) board.Set(_variables[kTargetX], target ? target->transform().position().x : 0.0f);
}

void EnemyBehaviourProvider::SendEvent(const std::string& name) {
  if (engine::BehaviourTree* tree = Tree()) tree->SendEvent(name);
}

void EnemyBehaviourProvider::FixedUpdate() {
  if (enabledBehaviour) UpdateVariables();
}

}  // namespace game
