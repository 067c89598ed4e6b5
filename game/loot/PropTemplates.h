#pragma once
// The object templates of the stages' props, by name, with their tunable values from content
// (levels/props.json, PropSettings):
//   "Crate"          a breakable box (trigger box on "DestroyableObject", so nobody walks into
//                    it): one hit breaks it into "CrateDebris" turned away from the attacker,
//                    and it drops a "HealthPickup" at crate.spawnChance percent.
//   "Barrel"         a breakable drum: one hit breaks it, and its destruction always drops a
//                    "HealthPickup" (SpawnItemOnDestroy bound to the breakable's OnDestroyed).
//   "TrainingDummy"  a post that takes every hit and shakes ("Hit" of its animator preset),
//                    with hit sparks; on a body without gravity, so a push moves it once.
//   "HealthPickup"   health on a small solid ball on the "Loot" layer, with gravity: it is
//                    thrown up, lands and waits for the hero.
//   "CrateDebris"    the splinters a crate leaves: a one-shot particle burst.
// Registering twice does nothing. Bad values (a size, a reach or a health of 0 or less, a
// chance outside 0..100) are logged by Check and replaced by the defaults.

#include <memory>
#include <string>
#include <vector>

#include "engine/json/FieldTable.h"
#include "engine/math/Vector3.h"

namespace engine {
class AnimatorPreset;
class Engine;
}  // namespace engine

namespace game {

struct BreakablePropSettings {
  std::string hitSFX;
  float spawnChance = 100;
  engine::Vector3 size{0.9f, 0.9f, 0.9f};
  engine::Vector3 spawnOffset{0, 1.5f, 0};
  float spawnUpForce = 5;
  static const engine::FieldTable<BreakablePropSettings>& JsonFields();
};

struct PropSettings {
  BreakablePropSettings crate;
  BreakablePropSettings barrel;
  std::string dummyHitSound;
  engine::Vector3 dummySize{0.6f, 1.8f, 0.6f};
  int healthRestoreHP = 1;
  float healthPickUpRange = 1;
  std::string healthPickupSFX;
  static const engine::FieldTable<PropSettings>& JsonFields();

  // Logs every bad value (naming `file` and the field) and puts the default in its place.
  void Check(const std::string& file);
};

struct PropTemplates {
  static constexpr const char* Crate = "Crate";
  static constexpr const char* Barrel = "Barrel";
  static constexpr const char* TrainingDummy = "TrainingDummy";
  static constexpr const char* HealthPickup = "HealthPickup";
  static constexpr const char* CrateDebris = "CrateDebris";
  // The templates a stage may place.
  static const std::vector<std::string>& Placeable();

  static void Register(engine::Engine& engine, const PropSettings& settings,
                       std::shared_ptr<const engine::AnimatorPreset> dummyAnimator);
};

}  // namespace game
