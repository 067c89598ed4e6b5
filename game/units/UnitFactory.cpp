/*
 * Builds the hero's object from a preset and returns its controller, or null for a bot. Callers
 * must therefore check the result.
 */
#include "game/units/UnitFactory.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "game/units/PlayerController.h"

namespace game {

AbstractUnit* UnitFactory::CreateUnit(const UnitPreset& preset, engine::Vector3 position, bool isBot) {
  if (isBot) {
    engine::Debug::LogError("UnitFactory: enemy units cannot be made yet (" + preset.unitName + ")");
    return nullptr;
  }
  // Made inactive, so position, health and identity are all in place before the object is first
  // activated.
  engine::GameObject* obj = gameObject().engine().CreateGameObject("Hero", false);
  obj->transform().setPosition(position);
  obj->AddComponent<HealthSystem>()->Init(preset.health);
  auto* hero = obj->AddComponent<PlayerController>();
  hero->SetIdentity(preset.unitName, preset.icon);
  return hero;
}

}  // namespace game
