/*
 * Registers builders for three object templates: the potion, the grenade and the poison field.
 * AddContainer assembles what both containers share, and each builder then sets its own names. The
 * potion refers to the field by name and looks it up only when it breaks, so the order of those
 * two registrations does not matter.
 */
#include "game/skills/throw/ThrowTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/combat/ThrowController.h"
#include "game/skills/throw/AbstractThrowableContainer.h"
#include "game/skills/throw/PoisonField.h"
#include "game/units/MeshRenderer.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {

template <class TContainer>
TContainer* AddContainer(engine::GameObject& root, const char* mesh) {
  root.setLayer(UnitUtils::ProjectileLayer());
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  // Must be a trigger, since the container breaks in OnTriggerEnter.
  root.AddComponent<engine::SphereCollider>(engine::Vector3::zero(), 0.15f)->isTrigger = true;
  root.AddComponent<ThrowController>();
  // Added after the collider and the ThrowController, because the container's Awake looks both up
  // once and does not search again.
  auto* container = root.AddComponent<TContainer>();
  container->triggerLayers = engine::LayerMask::GetMask("Player", "Enemy", "Environment", "stage");
  root.AddComponent<MeshRenderer>(mesh);
  return container;
}

}  // namespace

void ThrowTemplates::Register(engine::Engine& engine, std::shared_ptr<const engine::AnimatorPreset> fieldLook) {
  engine::TemplateRegistry& registry = engine::TemplateRegistry::Of(engine);
  // A template already registered under a name is kept, so a repeated call changes nothing and a
  // custom template registered earlier wins.
  if (!registry.Has("poisonPotion"))
    registry.Register("poisonPotion", [](engine::GameObject& root) {
      auto* potion = AddContainer<PoisonContainer>(root, "potion");
      potion->field = "poisonField";
      potion->spawnEffect = "dustLandEffect";
    });
  if (!registry.Has("grenade"))
    registry.Register("grenade", [](engine::GameObject& root) {
      AddContainer<GrenadeContainer>(root, "grenade")->spawnEffect = "dustLandEffect";
    });
  // The builder captures the shared pointer by value, which keeps the preset alive for as long as
  // the builder exists.
  if (!registry.Has("poisonField"))
    registry.Register("poisonField", [fieldLook](engine::GameObject& root) {
      root.setLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
      root.AddComponent<engine::BoxCollider>(engine::Vector3(0, 0.5f, 0), engine::Vector3(3, 2, 2))->isTrigger = true;
      // Has to precede PoisonField, which searches for its animator once and remembers a miss.
      // Without a look there is no animator, and Stop destroys the field at once.
      if (fieldLook) root.AddComponent<engine::Animator>(fieldLook);
      auto* field = root.AddComponent<PoisonField>();
      field->startTrigger = "Spread";
      // With an animator, Stop only sets this trigger, so the look's clip must carry the
      // DestroySelf event or the field stays.
      field->stopTrigger = "Fade";
      root.AddComponent<MeshRenderer>("poisonField");
    });
}

}  // namespace game
