/*
 * Passes each call on to the current engine's physics world, which is looked up anew each time.
 * Without a world, queries return empty or false, setters do nothing and the other getters return
 * a fixed default. No state is kept here, so what is set belongs to the world that was current at
 * that moment.
 */
#include "engine/physics/Physics.h"

namespace engine {

Vector3 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::OfCurrent();
  return w ? w->gravity() : Vector3(0.0f, -9.81f, 0.0f);
}

// Without a world the value is dropped, not remembered: gravity() goes on returning its default.
void Physics::setGravity(const Vector3& g) {
  if (PhysicsWorld* w = PhysicsWorld::OfCurrent()) w->setGravity(g);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& rotation, int layerMask) {
  PhysicsWorld* w = PhysicsWorld::OfCurrent();
  return w ? w->OverlapBox(center, halfExtents, rotation, layerMask) : std::vector<Collider*>{};
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask) {
  PhysicsWorld* w = PhysicsWorld::OfCurrent();
  return w ? w->OverlapSphere(center, radius, layerMask) : std::vector<Collider*>{};
}

void Physics::OverlapSphere(const Vector3& center, float radius, int layerMask, std::vector<Collider*>& out) {
  // Clearing comes before the world check, so a reused list does not keep old results when there
  // is no world.
  out.clear();
  if (PhysicsWorld* w = PhysicsWorld::OfCurrent()) w->OverlapSphere(center, radius, layerMask, out);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, bool hitTriggers) {
  PhysicsWorld* w = PhysicsWorld::OfCurrent();
  // Without a world `hit` is left as it was, so read it only after a true result.
  return w && w->Raycast(origin, direction, hit, maxDistance, layerMask, hitTriggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
  RaycastHit ignored;
  // Leaves hitTriggers at its default of true, so a trigger counts as a hit here.
  return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask) {
  PhysicsWorld* w = PhysicsWorld::OfCurrent();
  return w ? w->RaycastAll(origin, direction, maxDistance, layerMask) : std::vector<RaycastHit>{};
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // The matrix stores which layers collide, so the flag is inverted. SetCollides changes nothing
  // for a layer out of range.
  if (PhysicsWorld* w = PhysicsWorld::OfCurrent()) w->layers().SetCollides(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsWorld* w = PhysicsWorld::OfCurrent();
  // A layer out of range never collides, so it reads as ignored here; without a world the answer
  // is false.
  return w ? !w->layers().Collides(layer1, layer2) : false;
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* w = PhysicsWorld::OfCurrent()) w->SyncTransforms();
}

TriggerExitReason Physics::triggerExitReason() {
  PhysicsWorld* w = PhysicsWorld::OfCurrent();
  return w ? w->triggerExitReason() : TriggerExitReason::Separated;
}

}  // namespace engine
