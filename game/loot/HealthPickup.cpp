/*
 * Hands health to the heroes who come near, then removes the pickup. Start collects the candidates
 * once, LateUpdate measures the distance to each, and GiveTo does the healing, effect, sound and
 * event for one of them.
 */
#include "game/loot/HealthPickup.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/foundation/sound/GlobalAudioPlayer.h"
#include "game/units/HealthSystem.h"

namespace game {

void HealthPickup::Start() {
  // The list is not refreshed later, so a player object made after this point can't take the
  // pickup.
  Players.clear();
  for (engine::GameObject* player : gameObject().engine().FindGameObjectsWithTag("Player")) Players.emplace_back(player);
}

void HealthPickup::LateUpdate() {
  if (gameObject().IsPendingDestroy()) return;
  const engine::Vector3 at = transform().position();
  bool taken = false;
  for (const engine::Ref<engine::GameObject>& ref : Players) {
    engine::GameObject* player = ref.Get();
    // The reach itself is excluded: with pickUpRange 1, a hero at exactly 1 gets nothing.
    if (!player || engine::Vector3::Distance(player->transform().position(), at) >= pickUpRange) continue;
    GiveTo(*player);
    taken = true;
  }
  // Destroyed after the loop, so one hero's pickup does not cut off the others in reach.
  if (taken) gameObject().engine().Destroy(&gameObject());
}

void HealthPickup::GiveTo(engine::GameObject& player) {
  const engine::Vector3 at = transform().position();
  if (HealthSystem* health = player.GetComponent<HealthSystem>())
    health->AddHealth(static_cast<float>(RestoreHP), RestoreHealthMethod::PickUp);
  else
    engine::Debug::LogError("HealthPickup: " + player.name() + " has no HealthSystem");
  if (!pickupEffect.empty())
    engine::TemplateRegistry::Of(gameObject().engine()).Instantiate(pickupEffect, at, engine::Quaternion::identity());
  if (!pickupSFX.empty()) GlobalAudioPlayer::PlaySFXAtPosition(pickupSFX, at);
  PickedUp.Raise(*this, player);
}

}  // namespace game
