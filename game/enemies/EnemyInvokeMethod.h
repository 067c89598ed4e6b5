#pragma once
// The tree action that calls a method of the enemy by name, through an explicit table of the
// methods a tree may call (nothing else can be reached by name):
//   EnemyController.SelectAfterAttackTactic(), InterruptAnimations(), SetEnemyTactic(ENEMYTACTIC),
//   Stay().
// Update: the component type by "componentName" (unknown → warning "Unable to invoke - type is
// null", Failure); the enemy ("targetSceneObject", else the tree's "Unit") must carry it
// ("Unable to invoke method with component " + name, Failure); the arguments are
// "parameter1".."parameter4" up to the first absent one; the method named "methodName" whose
// parameter types are exactly those ("Unable to invoke method " + method + " on component " +
// name, Failure); the call, its result stored in "storeResult" when set (a void result stores
// nothing). Success.

#include <functional>
#include <string>
#include <vector>

#include "engine/bt/BtTask.h"

namespace game {

class EnemyController;

struct InvocableMethod {
  std::string component;
  std::string name;
  std::vector<std::string> parameterTypes;
  std::function<void(EnemyController&, const std::vector<engine::BtValue>&)> call;
};

class EnemyInvokeMethod : public engine::BtTask {
 public:
  // The table, in this order.
  static const std::vector<InvocableMethod>& Methods();

  void Bind(engine::BtBuilder& b) override;
  engine::BtStatus OnUpdate() override;

 private:
  engine::BtObjectField<EnemyController> _target;
  engine::BtObjectField<EnemyController> _unit;
  engine::BtField<std::string> _componentName;
  engine::BtField<std::string> _methodName;
  std::vector<engine::BtEntry*> _parameters;
};

}  // namespace game
