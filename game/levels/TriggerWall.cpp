/*
 * Builds level walls and detects the hero passing one. CreateWall makes the object and lets
 * InitCollider fit its box; a wall made as a trigger then waits for an exit that runs the action
 * given through SetAction.
 */
#include "game/levels/TriggerWall.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "game/units/UnitUtility.h"

namespace game {

void TriggerWall::InitCollider(engine::Vector3 size, bool isTrigger) {
  if (!_trigger) _trigger = gameObject().GetComponent<engine::BoxCollider>();
  if (!_trigger) _trigger = gameObject().AddComponent<engine::BoxCollider>();
  _trigger->isTrigger = isTrigger;
  _trigger->size = size;
}

float TriggerWall::HalfWidth() const {
  // The absolute value keeps the width positive under a mirrored (negative) scale.
  return _trigger ? std::abs(_trigger->size.x * transform().lossyScale().x) / 2 : 0.0f;
}

void TriggerWall::OnTriggerExit(engine::Collider& other) {
  if (_fired || !_exitAction) return;
  if (!other.gameObject().CompareTag(UnitUtils::PlayerLayerName())) return;
  // Returns before _fired is set, so stepping back out does not use up the trigger.
  if (other.transform().position().x >= transform().position().x) return;
  _fired = true;
  // Runs a copy with _fired already set, so the action may itself call SetAction: the running
  // function is not destroyed, and the new action stays armed.
  std::function<void()> action = _exitAction;
  action();
}

TriggerWall* LevelWallsGenerator::CreateWall(const std::string& name, bool isTrigger, engine::Vector3 position,
                                             engine::Vector3 size) {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return nullptr;
  engine::GameObject* object = engine->CreateGameObject(name);
  object->setLayer(UnitUtility::StageLayer());
  object->transform().setPosition(position);
  auto* wall = object->AddComponent<TriggerWall>();
  wall->InitCollider(size, isTrigger);
  return wall;
}

}  // namespace game
