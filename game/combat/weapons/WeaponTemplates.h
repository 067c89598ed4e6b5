#pragma once
// The object templates of the weapons and their shots, by name:
//   "pistol"  a GunWeapon: solid box, pick-up sphere (trigger), body, a "Muzzle" child where
//             shots leave and a "Laser" child with the laser sight;
//   "bat"     a MeleeWeapon: solid box, pick-up sphere, body;
//   "bullet"  a Projectile on the "Projectile" layer: a small trigger sphere on a kinematic body.
// Weapon presets (content/weapons/weapons.json) name them. Registering twice does nothing.

namespace engine {
class Engine;
}

namespace game {

struct WeaponTemplates {
  static void Register(engine::Engine& engine);
};

}  // namespace game
