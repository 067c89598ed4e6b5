#pragma once
// Static facade over the current engine's physics world (see PhysicsWorld.h for the rules
// of the step, the contacts and the queries). With no engine current, queries find nothing
// and gravity reads the default.

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

struct Physics {
  static constexpr int AllLayers = ~0;
  // Every layer but "Ignore Raycast".
  static constexpr int DefaultRaycastLayers = ~(1 << PhysicsLayers::kIgnoreRaycastLayer);

  static Vector3 gravity();
  static void setGravity(const Vector3& g);

  static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& rotation = Quaternion::identity(),
                                           int layerMask = AllLayers);
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask = AllLayers);
  // The same into `out` (cleared first), so a caller that keeps its list allocates nothing.
  static void OverlapSphere(const Vector3& center, float radius, int layerMask, std::vector<Collider*>& out);
  // hitTriggers false: the nearest solid collider only.
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                      bool hitTriggers = true);
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                      int layerMask = DefaultRaycastLayers);
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = Mathf::Infinity,
                                            int layerMask = DefaultRaycastLayers);

  // The layer matrix at run time (from the next step on).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  static void SyncTransforms();
  // During OnTriggerExit: why the pair ended.
  static TriggerExitReason triggerExitReason();
};

}  // namespace engine
