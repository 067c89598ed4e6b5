/*
 * Projects the followed bone straight down onto the ground each frame, then places and scales the
 * shadow mesh there, or hides it when the ray misses.
 */
#include "game/units/SimpleBlobShadow.h"

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"

namespace game {

MeshRenderer* SimpleBlobShadow::Shadow() {
  if (!_shadow) _shadow = gameObject().GetComponent<MeshRenderer>();
  return _shadow.Get();
}

void SimpleBlobShadow::Start() { Shadow(); }

void SimpleBlobShadow::Update() {
  engine::GameObject* bone = FollowBone.Get();
  if (!bone) return;
  const engine::Vector3 from = bone->transform().position();
  engine::RaycastHit hit;
  MeshRenderer* mesh = Shadow();
  if (engine::Physics::Raycast(from, engine::Vector3::down(), hit, rayDist, GroundLayerMask)) {
    if (mesh && !mesh->enabled()) mesh->setEnabled(true);
    engine::Vector3 p = hit.point + engine::Vector3::up() * offset;
    if (p.y < offset) p.y = offset;
    transform().setPosition(p);
    // With the default sizes, a bone 2 above the hit gives 1 + 2 / 2 = 2, so the shadow grows with
    // height.
    const float s = BlobShadowSize + (from.y - hit.point.y) / DistanceScale;
    transform().setLocalScale(engine::Vector3(s, s, s));
  } else if (mesh && mesh->enabled()) {
    mesh->setEnabled(false);
  }
  // Runs after a miss too, where the branch above left the position as it was.
  engine::Vector3 p = transform().position();
  if (p.y < offset) {
    p.y = offset;
    transform().setPosition(p);
  }
}

}  // namespace game
