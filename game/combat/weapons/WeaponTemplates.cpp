#include "game/combat/weapons/WeaponTemplates.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/combat/weapons/Projectile.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/combat/weapons/WeaponLaser.h"
#include "game/units/MeshRenderer.h"
#include "game/units/UnitUtility.h"

namespace game {

namespace {

// Body, solid box and pick-up sphere of a weapon lying loose (held, they are switched off).
// Air drag and floor friction bring a dropped weapon to rest within a second or so, where a
// unit can walk to it (without them it would slide on along the floor for ever).
void AddWeaponBody(engine::GameObject& root, const engine::Vector3& size, const char* mesh) {
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->drag = 0.5f;
  body->groundFriction = 6;
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->size = size;
  auto* pickUp = root.AddComponent<engine::SphereCollider>();
  pickUp->radius = 0.6f;
  pickUp->isTrigger = true;
  root.AddComponent<MeshRenderer>(mesh);
}

}  // namespace

void WeaponTemplates::Register(engine::Engine& engine) {
  engine::TemplateRegistry& registry = engine::TemplateRegistry::Of(engine);
  if (!registry.Has("pistol"))
    registry.Register("pistol", [](engine::GameObject& root) {
      AddWeaponBody(root, {0.1f, 0.15f, 0.3f}, "pistol");
      auto* gun = root.AddComponent<GunWeapon>();
      engine::GameObject* muzzle = root.engine().CreateGameObject("Muzzle", true, &root.transform());
      muzzle->transform().setLocalPosition({0, 0.05f, 0.2f});
      gun->ProjectilePosition = muzzle;
      gun->MuzzleFlashPosition = muzzle;
      engine::GameObject* laser = root.engine().CreateGameObject("Laser", true, &muzzle->transform());
      gun->Laser = laser->AddComponent<WeaponLaser>();
    });
  if (!registry.Has("bat"))
    registry.Register("bat", [](engine::GameObject& root) {
      AddWeaponBody(root, {0.08f, 0.08f, 0.8f}, "bat");
      root.AddComponent<MeleeWeapon>();
    });
  if (!registry.Has("bullet"))
    registry.Register("bullet", [](engine::GameObject& root) {
      root.setLayer(UnitUtils::ProjectileLayer());
      auto* body = root.AddComponent<engine::Rigidbody>();
      body->isKinematic = true;
      body->useGravity = false;
      auto* sphere = root.AddComponent<engine::SphereCollider>();
      sphere->radius = 0.1f;
      sphere->isTrigger = true;
      root.AddComponent<Projectile>()->hideTime = 3;
      root.AddComponent<MeshRenderer>("bullet");
    });
}

}  // namespace game
