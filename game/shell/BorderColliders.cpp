/*
 * Finds the two walls of the current scene and works out the strip of depth between them. Find
 * comes first and may leave either pointer null, which Measure answers with false. The walls are
 * held as plain pointers, so a result is good only while those scene objects exist.
 */
#include "game/shell/BorderColliders.h"

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"

namespace game {

BorderColliders BorderColliders::Find() {
  BorderColliders walls;
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return walls;
  walls.c1 = engine->Find("Collider1");
  if (!walls.c1) walls.c1 = engine->Find("ColliderR");
  walls.c2 = engine->Find("Collider2");
  if (!walls.c2) walls.c2 = engine->Find("ColliderL");
  return walls;
}

bool BorderColliders::Measure(engine::Vector2& out) const {
  if (!c1 || !c2) return false;
  const engine::BoxCollider* b1 = c1->GetComponent<engine::BoxCollider>();
  const engine::BoxCollider* b2 = c2->GetComponent<engine::BoxCollider>();
  if (!b1 || !b2) return false;
  const engine::GameObject* nearWall = c1;
  const engine::GameObject* farWall = c2;
  const engine::BoxCollider* nearBox = b1;
  const engine::BoxCollider* farBox = b2;
  // Which wall is near is decided by position, not by name. Each box is swapped together with its
  // wall, so sizes and scales stay paired.
  if (c2->transform().position().z < c1->transform().position().z) {
    std::swap(nearWall, farWall);
    std::swap(nearBox, farBox);
  }
  const float nearZ = nearWall->transform().position().z;
  const float farZ = farWall->transform().position().z;
  // For example, a near wall at z -5 with depth 2 and scale 1 gives -5 + 1 = -4, and a far wall at
  // z 4 with depth 1 and scale 2 gives 4 - 1 = 3, so the strip is (-4, 3).
  out = engine::Vector2(nearZ + nearBox->size.z * nearWall->transform().localScale().z * 0.5f,
                        farZ - farBox->size.z * farWall->transform().localScale().z * 0.5f);
  return true;
}

std::string BorderColliders::Describe(const engine::GameObject* wall) {
  return wall ? wall->name() + " (GameObject)" : std::string();
}

}  // namespace game
