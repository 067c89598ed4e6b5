#pragma once
// The object templates units are made from, registered with the engine's template registry:
// - "HeroUnit": the hero's body (rigid body, capsule, state, stats, health, the hero's
//   locomotion, controller and combat hub, the blob shadow), on the "Player" layer and tag;
// - "MeleeEnemyUnit": the melee enemy's body with its combat hub, on the "Enemy" layer;
// - "HeroSkin", "MeleeEnemySkin": the models (animator with the unit's animator preset, the
//   unit animator, the skinned renderer) that SetSkin puts under a body.
// Body values (capsule, probes) come from content/units/<hero|melee_enemy>.json.

namespace engine {
class Engine;
}

namespace game {

class AbstractUnit;

struct UnitTemplates {
  static constexpr const char* Hero = "HeroUnit";
  static constexpr const char* MeleeEnemy = "MeleeEnemyUnit";
  static constexpr const char* HeroSkin = "HeroSkin";
  static constexpr const char* MeleeEnemySkin = "MeleeEnemySkin";

  // Registers the four templates (names already taken are left alone).
  static void Register(engine::Engine& engine);
  // After a skin is set: the shadow follows the model's hips.
  static void AttachShadow(AbstractUnit& unit);
};

}  // namespace game
