#pragma once
// A prop that hits can reach (a crate): it sounds, leaves debris, may drop an item and may
// break.
//
// - Start: the object moves onto the "DestroyableObject" layer, which the heroes' and the
//   enemies' hits reach.
// - TakeHit(hit), in order: hitSFX plays at the prop (when not empty); destroyedGO is made at
//   the prop (when set), turned to look along forward x s with orientToImpactDir and an
//   attacker (s = the sign of attacker x - prop x, +1 when equal); spawnItem (when set) is
//   made at the prop when spawnChance > r, r a 0..99 combat roll, and sent upward at 8 m/s
//   (an item without a body only lies there, with a warning); with destroyOnHit the prop is
//   destroyed, after raising OnDestroyed (the scene's binding for what drops on
//   destruction, SpawnItemOnDestroy). A prop already breaking ignores further hits, so two
//   blows in one frame never drop twice.
// - Hit, Broken and ItemDropped (static) let the run's summary count props.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/combat/IDamagable.h"

namespace engine {
class GameObject;
}

namespace game {

class BreakableObject : public engine::Component, public IDamagable {
 public:
  static inline engine::Event<const engine::GameObject&> Hit;
  static inline engine::Event<const engine::GameObject&> Broken;
  static inline engine::Event<const engine::GameObject&> ItemDropped;

  BreakableObject() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  std::string hitSFX;
  std::string destroyedGO;  // object template
  bool orientToImpactDir = false;
  std::string spawnItem;  // object template
  float spawnChance = 100;
  bool destroyOnHit = false;

  // Raised just before a hit destroys the prop.
  engine::Event<> OnDestroyed;

  void Start() override;
  void TakeHit(const DamageObjectPtr& receivedDamage) override;

  // The layer props stand on.
  static constexpr const char* Layer = "DestroyableObject";
};

}  // namespace game
