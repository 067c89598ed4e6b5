#pragma once
// The engine's kinematic physics world: bodies, colliders, the step, contacts and queries.
// One per engine, added on first use (PhysicsWorld::Of); game code reaches it through the
// Physics facade. A new world has the built-in layers; the game loads its own (LoadLayers).
//
// The step (inside each fixed step, after FixedUpdate and the physics-step routines):
//  1. bodies, in creation order: a non-kinematic body gets gravity and drag, frozen axes
//     are zeroed, and it moves by velocity * dt; spin turns its transform;
//  2. broad phase: the colliders' world bounds sorted along x and swept, so a long level
//     costs about linearly in its number of colliders;
//  3. push-out: each non-kinematic body leaves the solid static and kinematic colliders it
//     overlaps (twice over its contacts), losing the velocity into each contact normal;
//     then overlapping capsules of two non-kinematic bodies share the push half and half;
//     then one more static pass. Non-capsule pairs of two moving bodies are not pushed.
//     Pairs of layers the matrix keeps apart never touch;
//  4. contacts;
//  5. the ropes (Rope.h), in creation order, follow their ends;
//  6. the contact callbacks (below).
// Everything iterates in creation order and sorts with total orders: the same inputs give
// the same results, bit for bit.
//
// Contacts:
// - Trigger pairs: at least one collider is a trigger, at least one of the two belongs to
//   a body, their layers collide, and they overlap. OnTriggerEnter/OnTriggerExit go to
//   every component of each collider's object and, when different, of its body's object.
// - Collision pairs: two solid colliders whose layers collide, at least one on a
//   non-kinematic body, touching (within 5 mm). A new pair calls OnCollisionEnter on both
//   sides (see Collision.h).
// - Colliders of one body never pair with each other.
// - Order of the callbacks of a step: trigger exits, trigger enters, collision enters; each
//   sorted by the two colliders' creation order. They are collected during the step and
//   delivered after it from a snapshot; a callback may destroy, disable or move anything.
// - Pairs always balance: every delivered enter gets exactly one exit. The exit reason,
//   readable as triggerExitReason() during OnTriggerExit, is Separated when the two moved
//   apart, or Removed when the pair ended otherwise: a collider disabled, its object
//   deactivated or destroyed, a trigger flag or a layer changed so the pair no longer
//   qualifies, a body removed. Disabling and deactivating deliver the exit at once (from
//   OnDisable); a destroyed collider's pair ends at the next step or at the destruction,
//   whichever comes first. An exit is never delivered to a component being destroyed (a
//   side that is only deactivated still hears it, so its own count balances too), and
//   pairs of a scene being unloaded, or of an engine shutting down, end silently.
//   Re-enabling inside a trigger gives a fresh enter.
//
// Queries return every collider that qualifies, triggers included (callers filter):
// - only colliders enabled on active objects and not being destroyed, on layers in the mask;
// - OverlapBox / OverlapSphere: touching counts; results in creation order;
// - Raycast: the nearest hit (ties in creation order), triggers left out when hitTriggers is
//   false (so a caller after solid geometry needs no list); RaycastAll: every hit sorted by
//   distance (ties in creation order); a ray starting inside a collider does not hit it.
// - Queries find their candidates in the broad-phase bounds of the last synchronisation,
//   which happens after each step and on the first query after each frame phase (or any
//   collider registering or leaving); the candidates are then tested at their current
//   pose. So something teleported far in the same phase is seen from the next phase on,
//   or at once after SyncTransforms(), or always with autoSyncTransforms (costs a full
//   pass per query).

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
class Component;
class Engine;
class Rigidbody;
class Rope;

enum class TriggerExitReason { Separated, Removed };

class PhysicsWorld : public EngineModule {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  // The engine's world, added on first use. Prefer making it at start-up: a module added
  // from inside another module's hook would join the engine's module list mid-loop.
  static PhysicsWorld& Of(Engine& engine);
  // The current engine's world; null when no engine is current.
  static PhysicsWorld* OfCurrent();

  PhysicsLayers& layers() { return _layers; }
  const PhysicsLayers& layers() const { return _layers; }
  bool LoadLayers(const std::string& path) { return _layers.LoadFromFile(path); }

  Vector3 gravity() const { return _gravity; }
  void setGravity(const Vector3& g) { _gravity = g; }

  bool autoSyncTransforms = false;

  // One physics step of dt seconds and its callbacks (OnPhysicsStep runs it with the
  // fixed step length).
  void Step(float dt);
  // Rebuilds the query bounds from the current poses.
  void SyncTransforms();

  std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                    int layerMask);
  // The same into `out` (cleared first), so a caller that keeps its list allocates nothing.
  void OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation, int layerMask,
                  std::vector<Collider*>& out);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask);
  // The same into `out` (cleared first).
  void OverlapSphere(const Vector3& center, float radius, int layerMask, std::vector<Collider*>& out);
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
               bool hitTriggers = true);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     int layerMask);

  // The reason of the trigger exit being delivered now (Separated outside an exit).
  TriggerExitReason triggerExitReason() const { return _exitReason; }
  std::size_t TriggerPairCount() const { return _triggerPairs.size(); }
  std::size_t CollisionPairCount() const { return _collisionPairs.size(); }
  // The enabled ropes, in creation order.
  const std::vector<Rope*>& Ropes() const { return _ropes; }

  void OnInput() override { _queryDirty = true; }
  void OnFixedStepWatch() override { _queryDirty = true; }
  void OnPhysicsStep() override;
  void OnAfterUpdate() override { _queryDirty = true; }
  void OnAnimate() override { _queryDirty = true; }
  void OnTweens() override { _queryDirty = true; }
  void OnSceneUnloading() override;
  void OnShutdown() override;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Rope;

  struct Pair {
    std::uint64_t ka = 0, kb = 0;  // creation ids, ka < kb
    Collider* a = nullptr;
    Collider* b = nullptr;
    std::uint64_t generation = 0;
    bool enteredA = false, enteredB = false;
  };
  enum class EventKind { TriggerExit, TriggerEnter, CollisionEnter };
  struct ContactEvent {
    EventKind kind = EventKind::TriggerEnter;
    Ref<Collider> a, b;
    std::uint64_t ka = 0, kb = 0, generation = 0;
    bool toA = true, toB = true;
    TriggerExitReason reason = TriggerExitReason::Separated;
    Vector3 point, normal, relativeVelocity;  // normal from b toward a; velocity of a minus b
  };
  struct StepCollider {
    Collider* collider = nullptr;
    WorldShape shape;
    std::uint64_t id = 0;
    int body = -1;
    int nextInBody = -1;  // the body's next collider
    int layer = 0;
    bool trigger = false;
    bool capsule = false;
  };
  struct StepBody {
    Rigidbody* body = nullptr;
    Vector3 delta;
    Vector3 velocityBefore;
    int firstCollider = -1;
    int frozen = 0;  // bit i: position axis i frozen
    bool dynamic = false;
    bool grounded = false;
    bool pushedByCapsule = false;
  };
  struct IndexPair {
    int i, j;
    friend bool operator<(const IndexPair& x, const IndexPair& y) { return x.i != y.i ? x.i < y.i : x.j < y.j; }
  };
  struct StaticContact {
    int body, self, other;
  };
  struct QueryEntry {
    Collider* collider;
    std::uint64_t id;
    Vector3 min, max;
    int layer;  // the object's layer at the synchronisation
  };
  struct QueryCandidate {
    std::uint64_t id;
    Collider* collider;
  };

  void Register(Collider& c);
  // `deliver` false (the collider's destructor) ends its pairs without callbacks.
  void Unregister(Collider& c, bool deliver = true);
  void Register(Rigidbody& rb);
  void Unregister(Rigidbody& rb);
  void Register(Rope& rope);
  void Unregister(Rope& rope);
  void StepRopes(float dt);
  void RemovePairsOf(Collider& c, bool deliver);

  Rigidbody* FindBody(Collider& c);
  const WorldShape& ShapeOf(int index) const { return _sc[index].shape; }
  void MoveBody(StepBody& body, const Vector3& d);
  bool TriggerQualifies(int i, int j) const;
  void Integrate(float dt);
  void GatherColliders();
  void BroadPhase();
  void Classify();
  void StaticPass(bool afterCapsules);
  void ApplyStaticPush(StepBody& body, const Penetration& pen);
  void CapsulePass();
  void WriteBack(float dt);
  void FindContacts();
  void Deliver(std::vector<ContactEvent>& events);
  void SendTrigger(Collider& self, Collider& other, bool enter);
  void SendCollision(Collider& self, Collider& other, const Vector3& point, const Vector3& normal,
                     const Vector3& relativeVelocity);
  Pair* FindPair(std::vector<Pair>& pairs, std::uint64_t ka, std::uint64_t kb, std::uint64_t generation);

  // Synchronises the query bounds: from this step's colliders, or from the current poses.
  void BuildQueryCache(bool fromStep);
  // Brings _queryAll up to the current poses, matching each usable collider to its entry of
  // the last sync; false when nothing at all changed. Newcomers wait in _queryArrivals.
  bool RefreshQueryEntries();
  // Calls `visit` with every collider whose query bounds touch min..max and whose layer is
  // in `layerMask`, in creation order.
  template <class F>
  void ForQueryCandidates(const Vector3& min, const Vector3& max, int layerMask, F&& visit);
  // Calls `hit` with every collider the ray meets, in creation order.
  template <class F>
  void ForRayHits(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask, F&& hit);

  Engine* _engine;
  PhysicsLayers _layers;
  Vector3 _gravity{0.0f, -9.81f, 0.0f};
  std::vector<Collider*> _colliders;  // by creation id
  std::vector<Rigidbody*> _bodies;    // by creation id
  std::vector<Rope*> _ropes;          // by creation id
  std::vector<Rope*> _ropeSnapshot;
  std::uint64_t _bodyEpoch = 1;
  std::uint64_t _generation = 0;
  std::vector<Pair> _triggerPairs;    // by (ka, kb)
  std::vector<Pair> _collisionPairs;  // by (ka, kb)
  TriggerExitReason _exitReason = TriggerExitReason::Separated;
  bool _shutdown = false;

  // Step scratch, kept to reuse its memory.
  std::vector<StepCollider> _sc;
  std::vector<StepBody> _sb;
  std::vector<int> _order;
  std::vector<char> _seen;
  std::vector<Collider*> _lastOrder;
  bool _orderStale = true;
  std::vector<int> _active;
  std::vector<IndexPair> _candidates;
  std::vector<StaticContact> _staticContacts;
  std::vector<IndexPair> _capsulePairs;
  std::vector<IndexPair> _triggerCandidates;
  std::vector<IndexPair> _collisionCandidates;
  std::vector<Pair> _nextPairs;
  std::vector<ContactEvent> _exits, _enters, _collisionEnters;

  // Query bounds. Each sync brings _queryAll up to date (reusing the entries of colliders
  // that did not move, in their last order) and splits it into _query and _queryLarge.
  std::vector<QueryEntry> _queryAll;    // every entry, by min.x, then id
  std::vector<char> _queryKept;         // per entry of _queryAll: its collider is still usable
  std::vector<QueryEntry> _queryArrivals;  // usable colliders without an entry yet
  std::vector<QueryEntry> _query;       // by min.x, then id
  std::vector<float> _queryMinX;        // _query's min.x, packed for the search
  std::uint64_t _queryLayerVersion = 0;  // the engine's LayerVersion when the layers were read
  std::vector<QueryCandidate> _queryCandidates;  // the query candidates, kept between queries
  bool _candidatesInUse = false;
  std::vector<QueryEntry> _queryLarge;  // much wider than the rest (floors, long walls)
  float _queryMaxWidth = 0.0f;
  std::vector<float> _queryWidths;     // kept for the median width
  std::vector<ContactEvent> _events;   // kept for the step's delivery
  // The components that hear a callback, snapshot before the first one runs: one kept list
  // per nesting depth (a callback may cause another), so delivery allocates nothing.
  std::deque<std::vector<Ref<Component>>> _receiverLists;  // deque: an outer list stays put
  std::size_t _receiverDepth = 0;
  struct ReceiverList {
    explicit ReceiverList(PhysicsWorld& w) : world(w), list(Take(w)) {}
    ~ReceiverList() {
      list.clear();
      --world._receiverDepth;
    }
    static std::vector<Ref<Component>>& Take(PhysicsWorld& w) {
      if (w._receiverDepth == w._receiverLists.size()) w._receiverLists.emplace_back();
      return w._receiverLists[w._receiverDepth++];
    }
    PhysicsWorld& world;
    std::vector<Ref<Component>>& list;
  };
  bool _delivering = false;
  bool _queryDirty = true;
};

}  // namespace engine
