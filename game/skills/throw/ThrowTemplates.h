#pragma once
// The object templates of thrown containers, by name:
//   "poisonPotion"  a PoisonContainer: a small trigger sphere on a body (no gravity until the
//                   flight ends), its curve mover, breaking on units, the floor and walls; it
//                   leaves a "poisonField" and the "dustLandEffect" puff;
//   "grenade"       a GrenadeContainer of the same build;
//   "poisonField"   a PoisonField: a trigger box 3 m wide and 2 m deep around its centre, with
//                   the field's look (the animator preset `fieldLook`: "Spread" starts it,
//                   "Fade" ends it with its "DestroySelf" event; none: it just goes).
// Registering twice does nothing.

#include <memory>

namespace engine {
class AnimatorPreset;
class Engine;
}  // namespace engine

namespace game {

struct ThrowTemplates {
  static void Register(engine::Engine& engine, std::shared_ptr<const engine::AnimatorPreset> fieldLook);
};

}  // namespace game
