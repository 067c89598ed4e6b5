/*
 * Turns one hit on a prop into its whole outcome: events, sound, debris, a possible item and, with
 * destroyOnHit, the end of the prop. It all runs inside one TakeHit call, at the position read
 * near its start. A prop without destroyOnHit stays, so each later hit makes debris and rolls for
 * the item again.
 */
#include "game/loot/BreakableObject.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/combat/CombatRolls.h"
#include "game/foundation/sound/GlobalAudioPlayer.h"
#include "game/units/AbstractUnit.h"

namespace game {

namespace {
constexpr float kItemUpSpeed = 8;
}

void BreakableObject::Start() { gameObject().setLayer(engine::LayerMask::NameToLayer(Layer)); }

void BreakableObject::TakeHit(const DamageObjectPtr& receivedDamage) {
  if (gameObject().IsPendingDestroy()) return;
  Hit.Raise(gameObject());
  const engine::Vector3 at = transform().position();
  if (!hitSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(hitSFX, at);
  engine::TemplateRegistry& templates = engine::TemplateRegistry::Of(gameObject().engine());
  if (!destroyedGO.empty()) {
    engine::GameObject* debris = templates.Instantiate(destroyedGO, at, engine::Quaternion::identity());
    AbstractUnit* attacker = receivedDamage ? receivedDamage->inflictor.Get() : nullptr;
    // An attacker at x 5 and a prop at x 3 give s = 1; at x 1 the debris faces the other way.
    // Without an attacker it keeps the identity rotation.
    if (debris && orientToImpactDir && attacker) {
      const float s = attacker->transform().position().x >= at.x ? 1.0f : -1.0f;
      debris->transform().setRotation(engine::Quaternion::LookRotation(transform().forward() * s));
    }
  }
  // Strictly greater: on rolls of 0 to 99 a chance of 25 wins with 0 to 24, 100 always wins and 0
  // never does. An empty spawnItem draws no roll.
  if (!spawnItem.empty() && spawnChance > static_cast<float>(CombatRolls::Roll())) {
    if (engine::GameObject* item = templates.Instantiate(spawnItem, at, engine::Quaternion::identity())) {
      if (auto* body = item->GetComponent<engine::Rigidbody>())
        body->velocity = engine::Vector3::up() * kItemUpSpeed;
      else
        engine::Debug::LogWarning("BreakableObject " + gameObject().name() + ": the item \"" + spawnItem +
                                  "\" has no rigid body to throw");
      ItemDropped.Raise(gameObject());
    }
  }
  if (destroyOnHit) {
    // Must come before Destroy, as handlers still read the prop's transform.
    OnDestroyed.Raise();
    Broken.Raise(gameObject());
    gameObject().engine().Destroy(&gameObject());
  }
}

}  // namespace game
