/*
 * Resolves a call written as strings in a behaviour tree to a lambda from a static table. Bind
 * runs first and gathers the parameter entries; OnUpdate then checks component, enemy and
 * signature in that order and runs the matching lambda with the values the entries hold at that
 * moment. A miss at any stage logs a warning and fails the task without calling anything.
 */
#include "game/enemies/EnemyInvokeMethod.h"

#include "engine/bt/BtBuilder.h"
#include "engine/core/Debug.h"
#include "game/enemies/EnemyController.h"

namespace game {

const std::vector<InvocableMethod>& EnemyInvokeMethod::Methods() {
  static const std::vector<InvocableMethod> methods{
      {"EnemyController", "SelectAfterAttackTactic", {}, [](EnemyController& e, auto&) { e.SelectAfterAttackTactic(); }},
      {"EnemyController", "InterruptAnimations", {}, [](EnemyController& e, auto&) { e.InterruptAnimations(); }},
      {"EnemyController", "SetEnemyTactic", {"ENEMYTACTIC"},
       [](EnemyController& e, const std::vector<engine::BtValue>& a) {
         // The index and the int read rely on OnUpdate having matched exactly one ENEMYTACTIC
         // parameter before the call.
         e.SetEnemyTactic(static_cast<ENEMYTACTIC>(std::get<int>(a[0])));
       }},
      {"EnemyController", "Stay", {}, [](EnemyController& e, auto&) { e.Stay(); }},
  };
  return methods;
}

void EnemyInvokeMethod::Bind(engine::BtBuilder& b) {
  b.ObjectField("targetSceneObject", "EnemyController", _target);
  b.ObjectField("unit", "EnemyController", _unit);
  b.Field("componentName", _componentName);
  b.Field("methodName", _methodName);
  for (const char* name : {"parameter1", "parameter2", "parameter3", "parameter4"}) {
    engine::BtEntry* e = b.AnyBinding(name);
    // Stops at the first gap: with parameter1 and parameter3 bound, only parameter1 is kept, so
    // only one-argument methods can match.
    if (!e) break;
    _parameters.push_back(e);
  }
}

engine::BtStatus EnemyInvokeMethod::OnUpdate() {
  const std::string& component = _componentName.Value();
  const std::string& method = _methodName.Value();
  bool knownType = false;
  for (const InvocableMethod& m : Methods()) knownType = knownType || m.component == component;
  if (!knownType) {
    engine::Debug::LogWarning("Unable to invoke - type is null");
    return engine::BtStatus::Failure;
  }
  EnemyController* enemy = _target.Get() ? _target.Get() : _unit.Get();
  if (!enemy) {
    engine::Debug::LogWarning("Unable to invoke method with component " + component);
    return engine::BtStatus::Failure;
  }
  for (const InvocableMethod& m : Methods()) {
    // The count is compared first, so the loop below can index parameterTypes with the same i.
    if (m.component != component || m.name != method || m.parameterTypes.size() != _parameters.size()) continue;
    bool match = true;
    for (size_t i = 0; i < _parameters.size(); ++i) match = match && _parameters[i]->type == m.parameterTypes[i];
    if (!match) continue;
    std::vector<engine::BtValue> args;
    for (engine::BtEntry* p : _parameters) args.push_back(p->value);
    m.call(*enemy, args);
    return engine::BtStatus::Success;
  }
  engine::Debug::LogWarning("Unable to invoke method " + method + " on component " + component);
  return engine::BtStatus::Failure;
}

}  // namespace game
