#pragma once
// The object templates units are made from, registered with the engine's template registry:
// - "HeroUnit": the hero's body (rigid body, capsule, state, stats, health, the hero's
//   locomotion, controller and combat hub, the blob shadow), on the "Player" layer and tag;
// - "MeleeEnemyUnit": the melee enemy's body with its combat hub, on the "Enemy" layer;
// - "HeroSkin", "MeleeEnemySkin": the models (animator with the unit's animator preset, the
//   unit animator, the skinned renderer) that SetSkin puts under a body.
// Body values (capsule, probes) come from content/units/<hero|melee_enemy>.json.

#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

class AbstractMovement;
class AbstractUnit;
struct UnitTemplateSettings;

struct UnitTemplates {
  static constexpr const char* Hero = "HeroUnit";
  static constexpr const char* MeleeEnemy = "MeleeEnemyUnit";
  static constexpr const char* HeroSkin = "HeroSkin";
  static constexpr const char* MeleeEnemySkin = "MeleeEnemySkin";

  // Registers the four templates (names already taken are left alone).
  static void Register(engine::Engine& engine);
  // After a skin is set: the shadow follows the model's hips.
  static void AttachShadow(AbstractUnit& unit);

  // The pieces the templates (and the units test scene) are made of:
  // the body's components (rigid body turning only about up, capsule, state, stats, health);
  static void AddBodyParts(engine::GameObject& root);
  // its layer (and the hero's tag), capsule, probes and the blob shadow child;
  static void ShapeBody(engine::GameObject& root, AbstractMovement& movement, const UnitTemplateSettings& settings,
                        bool hero);
  // a model: the animator on `animatorPreset`, the unit animator, the skinned renderer.
  static void AddModel(engine::GameObject& model, const std::string& animatorPreset);
};

}  // namespace game
