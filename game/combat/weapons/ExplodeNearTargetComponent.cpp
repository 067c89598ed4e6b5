/*
 * Checks the gap between a projectile and its target every frame and sets off the blast when it is
 * small enough. A missing target or projectile just means no explosion.
 */
#include "game/combat/weapons/ExplodeNearTargetComponent.h"

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/combat/weapons/Projectile.h"
#include "game/foundation/sound/GlobalAudioPlayer.h"

namespace game {

void ExplodeNearTargetComponent::Update() {
  Projectile* p = projectile.Get();
  if (!target || !p || !target->HasTarget()) return;
  if (engine::Vector3::Distance(p->transform().position(), target->Position()) > distanceToExplode) return;
  p->Explode(splashRadiusExplode);
  if (!explodeSound.Key.empty()) GlobalAudioPlayer::PlaySFX(explodeSound);
}

void ExplodeNearTargetComponent::OnDisable() {
  // Destroying the component can itself disable it, so the test avoids a second request.
  if (!IsPendingDestroy()) gameObject().engine().Destroy(this);
}

}  // namespace game
