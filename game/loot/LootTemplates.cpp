/*
 * Registers the builder that sets up a coin object: layer, collider, body and the WorldCash
 * behaviour. The name check makes a repeated call harmless to the template already there.
 */
#include "game/loot/LootTemplates.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/loot/WorldCash.h"

namespace game {

void LootTemplates::Register(engine::Engine& engine) {
  engine::TemplateRegistry& registry = engine::TemplateRegistry::Of(engine);
  if (registry.Has(WorldCashTemplate)) return;
  registry.Register(WorldCashTemplate, [](engine::GameObject& root) {
    root.setLayer(engine::LayerMask::NameToLayer(LootLayer));
    root.AddComponent<engine::SphereCollider>(engine::Vector3(), 0.12f);
    auto* body = root.AddComponent<engine::Rigidbody>();
    // Drag slows the coin throughout its flight, while groundFriction is the separate setting for
    // sliding on the floor.
    body->drag = 0.5f;
    body->groundFriction = 4;
    root.AddComponent<WorldCash>();
  });
}

}  // namespace game
