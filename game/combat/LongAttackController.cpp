/*
 * Creates the hit box object, binds its controller to the unit and registers it with the hub in
 * one call. A second call adds another box, and the hub then points to the newer one.
 */
#include "game/combat/LongAttackController.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/combat/CombatManager.h"
#include "game/units/AbstractUnit.h"

namespace game {

LongAttackController* LongAttackController::AddTo(AbstractUnit& unit) {
  engine::GameObject& owner = unit.gameObject();
  engine::GameObject* box = owner.engine().CreateGameObject("LongAttack", true, &owner.transform());
  auto* controller = box->AddComponent<LongAttackController>();
  controller->SetUnit(&unit);
  if (auto* hub = owner.GetComponent<CombatManager>()) hub->longAttackHelper = controller;
  return controller;
}

}  // namespace game
