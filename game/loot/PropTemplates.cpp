/*
 * Turns the tunable prop values into object templates. JsonFields maps the content's keys to the
 * settings, Check repairs bad values, and Register stores builders that keep their own copy of the
 * settings. Check has to run before Register, since later changes to the settings do not reach the
 * builders. The crate and barrel share AddBreakable but drop their item by different routes: the
 * crate through BreakableObject's chance roll, the barrel through its destruction event.
 */
#include "game/loot/PropTemplates.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/foundation/pools/ParticleSystem.h"
#include "game/loot/BreakableObject.h"
#include "game/loot/HealthPickup.h"
#include "game/loot/LootTemplates.h"
#include "game/loot/SpawnItemOnDestroy.h"
#include "game/loot/TimedDestroy.h"
#include "game/loot/TrainingDummy.h"

namespace game {

const engine::FieldTable<BreakablePropSettings>& BreakablePropSettings::JsonFields() {
  // Built on the first call and shared afterwards, so the returned reference stays valid. The
  // strings are the keys used in content: renaming one breaks existing files.
  static const auto table = engine::FieldTable<BreakablePropSettings>()
                                .Field("hitSFX", &BreakablePropSettings::hitSFX)
                                .Field("spawnChance", &BreakablePropSettings::spawnChance)
                                .Field("size", &BreakablePropSettings::size)
                                .Field("spawnOffset", &BreakablePropSettings::spawnOffset)
                                .Field("spawnUpForce", &BreakablePropSettings::spawnUpForce);
  return table;
}

const engine::FieldTable<PropSettings>& PropSettings::JsonFields() {
  static const auto table = engine::FieldTable<PropSettings>()
                                .Field("crate", &PropSettings::crate)
                                .Field("barrel", &PropSettings::barrel)
                                .Field("dummyHitSound", &PropSettings::dummyHitSound)
                                .Field("dummySize", &PropSettings::dummySize)
                                .Field("healthRestoreHP", &PropSettings::healthRestoreHP)
                                .Field("healthPickUpRange", &PropSettings::healthPickUpRange)
                                .Field("healthPickupSFX", &PropSettings::healthPickupSFX)
                                .Field("healthPickupEffect", &PropSettings::healthPickupEffect)
                                .Field("debrisLifetime", &PropSettings::debrisLifetime);
  return table;
}

namespace {

bool PositiveSize(const engine::Vector3& v) { return v.x > 0 && v.y > 0 && v.z > 0; }

void CheckBreakable(BreakablePropSettings& s, const std::string& file, const std::string& name) {
  const BreakablePropSettings defaults;
  // Written as a negated range so that NaN fails too; a plain "below 0 or above 100" test would
  // let it through. Both ends are allowed.
  if (!(s.spawnChance >= 0 && s.spawnChance <= 100)) {
    engine::Debug::LogError(file + ": $." + name + ".spawnChance: expected a percent from 0 to 100");
    s.spawnChance = defaults.spawnChance;
  }
  // One bad side replaces the whole size: (0.9, 0, 2) becomes the default (0.9, 0.9, 0.9), not a
  // mix of the two.
  if (!PositiveSize(s.size)) {
    engine::Debug::LogError(file + ": $." + name + ".size: expected three sizes above 0");
    s.size = defaults.size;
  }
}

// A prop hits reach: a trigger box standing on the floor, on the props' layer.
void AddHitBox(engine::GameObject& root, const engine::Vector3& size) {
  root.setLayer(engine::LayerMask::NameToLayer(BreakableObject::Layer));
  // The box is centred half its height up, so its bottom rests at the object's origin: a height of
  // 0.9 puts the centre at 0.45.
  auto* box = root.AddComponent<engine::BoxCollider>(engine::Vector3(0, size.y / 2, 0), size);
  box->isTrigger = true;
}

// A prop that one hit breaks into debris, with its hit box and hit sound.
BreakableObject* AddBreakable(engine::GameObject& root, const BreakablePropSettings& look) {
  // Sets only what crate and barrel have in common. The item drop is left to the caller, and until
  // it is set BreakableObject drops nothing by itself.
  AddHitBox(root, look.size);
  auto* prop = root.AddComponent<BreakableObject>();
  prop->hitSFX = look.hitSFX;
  prop->destroyedGO = PropTemplates::CrateDebris;
  prop->destroyOnHit = true;
  return prop;
}

}  // namespace

void PropSettings::Check(const std::string& file) {
  // A fresh object supplies the fallback values, so the defaults are written only once, in the
  // struct.
  const PropSettings defaults;
  CheckBreakable(crate, file, "crate");
  CheckBreakable(barrel, file, "barrel");
  if (!PositiveSize(dummySize)) {
    engine::Debug::LogError(file + ": $.dummySize: expected three sizes above 0");
    dummySize = defaults.dummySize;
  }
  if (healthRestoreHP < 1) {
    engine::Debug::LogError(file + ": $.healthRestoreHP: expected 1 or more");
    healthRestoreHP = defaults.healthRestoreHP;
  }
  if (!(healthPickUpRange > 0)) {
    engine::Debug::LogError(file + ": $.healthPickUpRange: expected a reach above 0");
    healthPickUpRange = defaults.healthPickUpRange;
  }
  if (!(debrisLifetime > 0)) {
    engine::Debug::LogError(file + ": $.debrisLifetime: expected seconds above 0");
    debrisLifetime = defaults.debrisLifetime;
  }
}

const std::vector<std::string>& PropTemplates::Placeable() {
  // CrateDebris is left out because it is made by a breaking prop, not placed by a stage.
  static const std::vector<std::string> names = {Crate, Barrel, TrainingDummy, HealthPickup};
  return names;
}

void PropTemplates::Register(engine::Engine& engine, const PropSettings& settings,
                             std::shared_ptr<const engine::AnimatorPreset> dummyAnimator) {
  engine::TemplateRegistry& registry = engine::TemplateRegistry::Of(engine);
  // Crate stands for the whole set, as all the templates are registered together here. A second
  // call returns early, and its settings and animator are ignored.
  if (registry.Has(Crate)) return;
  // The builders run after this call has returned, so they capture a copy by value rather than the
  // caller's reference.
  const PropSettings s = settings;
  registry.Register(CrateDebris, [s](engine::GameObject& root) {
    auto* burst = root.AddComponent<ParticleSystem>();
    burst->loop = false;
    burst->duration = 0.6f;
    burst->emissionRate = 20;
    root.AddComponent<TimedDestroy>()->lifetime = s.debrisLifetime;
  });
  registry.Register(HealthPickup, [s](engine::GameObject& root) {
    root.setLayer(engine::LayerMask::NameToLayer(LootTemplates::LootLayer));
    root.AddComponent<engine::SphereCollider>(engine::Vector3(), 0.2f);
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->drag = 0.5f;
    body->groundFriction = 6;
    // Inside PropTemplates the plain name HealthPickup is the template's string constant, so the
    // component type needs the game:: prefix.
    auto* pickup = root.AddComponent<game::HealthPickup>();
    pickup->RestoreHP = s.healthRestoreHP;
    pickup->pickUpRange = s.healthPickUpRange;
    pickup->pickupSFX = s.healthPickupSFX;
    pickup->pickupEffect = s.healthPickupEffect;
  });
  registry.Register(Crate, [s](engine::GameObject& root) {
    BreakableObject* crate = AddBreakable(root, s.crate);
    crate->orientToImpactDir = true;
    // The item goes through BreakableObject, which rolls against spawnChance and throws it up at
    // its own fixed speed.
    crate->spawnItem = HealthPickup;
    crate->spawnChance = s.crate.spawnChance;
  });
  registry.Register(Barrel, [s](engine::GameObject& root) {
    BreakableObject* barrel = AddBreakable(root, s.barrel);
    // The barrel leaves BreakableObject's spawnItem empty, so no chance is rolled and this
    // component makes the item, with its own offset and launch speed.
    auto* drop = root.AddComponent<SpawnItemOnDestroy>();
    drop->itemToSpawn = HealthPickup;
    drop->SpawnOffset = s.barrel.spawnOffset;
    drop->spawnUpForce = s.barrel.spawnUpForce;
    // The handler holds a Ref, not a raw pointer, so it does nothing if the component is already
    // gone when the event is raised.
    engine::Ref<SpawnItemOnDestroy> ref = drop;
    barrel->OnDestroyed.Add([ref] {
      if (SpawnItemOnDestroy* d = ref.Get()) d->Death();
    });
  });
  registry.Register(TrainingDummy, [s, dummyAnimator](engine::GameObject& root) {
    AddHitBox(root, s.dummySize);
    auto* body = root.AddComponent<engine::Rigidbody>();
    // The hit box is a trigger and holds nothing up, so with gravity the dummy would sink through
    // the floor. The drag then brings a pushed dummy to rest.
    body->useGravity = false;
    body->drag = 4;
    root.AddComponent<engine::Animator>(dummyAnimator);
    engine::GameObject* sparks = root.engine().CreateGameObject("HitSparks", true, &root.transform());
    // Seven tenths of the way up the dummy: 1.26 for the default height of 1.8.
    sparks->transform().setLocalPosition(engine::Vector3(0, s.dummySize.y * 0.7f, 0));
    auto* particles = sparks->AddComponent<ParticleSystem>();
    // Keeps the sparks from playing as soon as the dummy is placed; the dummy gets them through
    // Particles below.
    particles->playOnAwake = false;
    particles->loop = false;
    particles->duration = 0.3f;
    auto* dummy = root.AddComponent<game::TrainingDummy>();
    dummy->HitSound = s.dummyHitSound;
    dummy->Particles.emplace_back(particles);
  });
}

}  // namespace game
