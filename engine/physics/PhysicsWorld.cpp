/*
 * Moves rigid bodies, pushes them out of what they penetrate, reports contacts to components and
 * answers overlap and ray queries. A step works on flat arrays: Integrate fills _sb with bodies,
 * GatherColliders fills _sc with shapes, and the later passes refer to both by index until
 * WriteBack moves the transforms. Both arrays follow registration lists sorted by instance id, so
 * index order is id order, and the open pairs kept between steps rely on that when new overlaps
 * are merged in. Hooks run last, from a list of events, since they may destroy colliders, close
 * pairs or query the world. Queries use bounds kept sorted by min.x, rebuilt by each step and
 * refreshed when stale.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rope.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Both boxes of a pair grow, so a gap of up to 0.04 on an axis still gives a candidate. Twice this
// must stay above kContactSkin, or touching pairs would be lost before Penetrate sees them.
constexpr float kBroadMargin = 0.02f;   // bounds grow by this in the broad phase
// A static push leaves a body at about depth 0. Without this slack a resting pair would keep
// closing and reopening, with a fresh OnCollisionEnter each time.
constexpr float kContactSkin = 0.005f;  // solid colliders this close still touch
constexpr float kQueryMargin = 0.05f;   // slack for poses moved since the last sync

// The margin counts once per gap: with margin 0.05, a box starting at x 1.04 overlaps one ending
// at 1.0, and one starting at 1.06 does not.
bool Overlaps(const Vector3& amin, const Vector3& amax, const Vector3& bmin, const Vector3& bmax, float margin) {
  return amin.x <= bmax.x + margin && bmin.x <= amax.x + margin && amin.y <= bmax.y + margin &&
         bmin.y <= amax.y + margin && amin.z <= bmax.z + margin && bmin.z <= amax.z + margin;
}

// The bits are those Integrate packs into StepBody::frozen: 1 for x, 2 for y, 4 for z. A value of
// 5 keeps only y.
Vector3 MaskAxes(Vector3 v, int frozen) {
  if (frozen & 1) v.x = 0.0f;
  if (frozen & 2) v.y = 0.0f;
  if (frozen & 4) v.z = 0.0f;
  return v;
}

// An exception stops here, so the remaining receivers are still called and Deliver and Step reach
// the lines that restore _exitReason and _delivering.
template <class F>
void Guarded(Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& ex) {
    Debug::LogError(std::string("Exception in ") + hook + " of " + c->GetName() + ": " + ex.what());
  } catch (...) {
    Debug::LogError(std::string("Exception in ") + hook + " of " + c->GetName());
  }
}

// The components that hear about a contact of `self`: those of its object and, when
// different, of its body's object.
void Receivers(Collider& self, std::vector<Ref<Component>>& out) {
  out.clear();
  // The list is a copy of Refs because a hook may add or destroy components while the senders walk
  // it.
  for (const auto& c : self.gameObject().components()) out.emplace_back(c.get());
  if (Rigidbody* rb = self.attachedRigidbody())
    if (&rb->gameObject() != &self.gameObject())
      for (const auto& c : rb->gameObject().components()) out.emplace_back(c.get());
}

// Bodies and colliders lie apart on the heap, and the step's walks over them wait on
// memory: fetch the one `kAhead` turns on, and its object (whose flags and layer sit beside
// its transform) half as far on, once the component's line has arrived.
constexpr std::size_t kAhead = 8;
template <class T>
void FetchAhead(const std::vector<T*>& list, std::size_t i) {
  // At i = 10 this asks for item 18 and then for the object of item 14, whose own line was asked
  // for at i = 6. Near the end of the list the bounds tests turn the fetches off.
  if (i + kAhead < list.size()) __builtin_prefetch(list[i + kAhead]);
  // Working out this address really reads through the pointer, so the list must hold live items
  // only.
  if (i + kAhead / 2 < list.size()) __builtin_prefetch(&list[i + kAhead / 2]->gameObject().transform());
}

// Keeps the list sorted by instance id whatever the order of registration; an item already present
// is not added twice.
template <class T>
void InsertById(std::vector<T*>& list, T* item) {
  auto it = std::lower_bound(list.begin(), list.end(), item->GetInstanceID(),
                             [](const T* x, std::uint64_t id) { return x->GetInstanceID() < id; });
  if (it != list.end() && *it == item) return;
  list.insert(it, item);
}

// Finds the item by its id, so the id must be the one it was inserted under. An absent item leaves
// the list as it was.
template <class T>
void EraseById(std::vector<T*>& list, T* item) {
  auto it = std::lower_bound(list.begin(), list.end(), item->GetInstanceID(),
                             [](const T* x, std::uint64_t id) { return x->GetInstanceID() < id; });
  if (it != list.end() && *it == item) list.erase(it);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(&engine) {}

// Whatever outlives the world must not point back to it, or a later Register would call Unregister
// on a destroyed world.
PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : _colliders) c->_world = nullptr;
  for (Rigidbody* rb : _bodies) rb->_world = nullptr;
  for (Rope* rope : _ropes) rope->_world = nullptr;
}

// The world is created as an engine module on first use, and later calls find that same one.
PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (auto* world = engine.GetModule<PhysicsWorld>()) return *world;
  return *engine.AddModule(std::make_unique<PhysicsWorld>(engine));
}

PhysicsWorld* PhysicsWorld::OfCurrent() {
  Engine* e = Engine::Current();
  return e ? &Of(*e) : nullptr;
}

// ---- registration ----------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
  if (c._world == this) return;
  // Leaving the other world first keeps a collider in at most one world's lists.
  if (c._world) c._world->Unregister(c);
  InsertById(_colliders, &c);
  c._world = this;
  c._stepIndex = -1;
  _queryDirty = true;
}

// With `deliver`, open trigger pairs of the collider send the exits they owe; without it, or after
// shutdown, they vanish silently.
void PhysicsWorld::Unregister(Collider& c, bool deliver) {
  if (c._world != this) return;
  deliver = deliver && !_shutdown;
  EraseById(_colliders, &c);
  c._world = nullptr;
  c._stepIndex = -1;
  // _lastOrder still holds a raw pointer to this collider. The flag makes the next BroadPhase sort
  // from scratch instead of reading through that list.
  _orderStale = true;
  _queryDirty = true;
  // Comes last because the exits run hooks, which must find the collider already out of the lists.
  RemovePairsOf(c, deliver);
}

void PhysicsWorld::Register(Rigidbody& rb) {
  if (rb._world == this) return;
  if (rb._world) rb._world->Unregister(rb);
  InsertById(_bodies, &rb);
  rb._world = this;
  rb._stepIndex = -1;
  // A new body can become the answer for colliders that had another or none, so every cached
  // lookup is made invalid.
  ++_bodyEpoch;
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
  if (rb._world != this) return;
  EraseById(_bodies, &rb);
  rb._world = nullptr;
  rb._stepIndex = -1;
  // Besides forcing new lookups, this keeps FindBody from following a cached pointer to a body
  // that has left.
  ++_bodyEpoch;
}

void PhysicsWorld::Register(Rope& rope) {
  if (rope._world == this) return;
  if (rope._world) rope._world->Unregister(rope);
  InsertById(_ropes, &rope);
  rope._world = this;
}

void PhysicsWorld::Unregister(Rope& rope) {
  if (rope._world != this) return;
  EraseById(_ropes, &rope);
  rope._world = nullptr;
}

void PhysicsWorld::StepRopes(float dt) {
  // A copy: nothing a rope does registers ropes, but the list must never be walked while it
  // changes.
  _ropeSnapshot = _ropes;
  for (Rope* rope : _ropeSnapshot)
    if (rope->_world == this) rope->Simulate(dt, _gravity);
}

// Collision pairs go without an event, since only triggers have an exit. A trigger pair sends an
// exit just to the sides that were told of the enter.
void PhysicsWorld::RemovePairsOf(Collider& c, bool deliver) {
  std::erase_if(_collisionPairs, [&](const Pair& p) { return p.a == &c || p.b == &c; });
  std::vector<ContactEvent> exits;
  std::erase_if(_triggerPairs, [&](const Pair& p) {
    if (p.a != &c && p.b != &c) return false;
    if (deliver && (p.enteredA || p.enteredB)) {
      ContactEvent ev;
      ev.kind = EventKind::TriggerExit;
      ev.a = p.a;
      ev.b = p.b;
      ev.ka = p.ka;
      ev.kb = p.kb;
      ev.toA = p.enteredA;
      ev.toB = p.enteredB;
      ev.reason = TriggerExitReason::Removed;
      exits.push_back(std::move(ev));
    }
    return true;
  });
  // Delivered only after erase_if has finished: a hook may unregister another collider and so
  // change _triggerPairs itself.
  if (!exits.empty()) Deliver(exits);
}

// A pair survives only when both colliders are in kDontDestroyScene. The others are dropped
// without exits.
void PhysicsWorld::OnSceneUnloading() {
  auto leaving = [](const Pair& p) {
    return p.a->gameObject().sceneHandle() != kDontDestroyScene || p.b->gameObject().sceneHandle() != kDontDestroyScene;
  };
  std::erase_if(_triggerPairs, leaving);
  std::erase_if(_collisionPairs, leaving);
}

// The flag also ends a Deliver that is under way, which tests it before each event.
void PhysicsWorld::OnShutdown() {
  _shutdown = true;
  _triggerPairs.clear();
  _collisionPairs.clear();
}

// ---- the step --------------------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep() { Step(static_cast<float>(_engine->TimeData().fixedDeltaTime)); }

// Answers from the collider's cache where that is enough. A body found on a parent is looked up
// every time, because reparenting does not change _bodyEpoch.
Rigidbody* PhysicsWorld::FindBody(Collider& c) {
  // This test must come before the cached pointer is read: an equal epoch means no body has
  // registered or left since it was stored.
  if (c._cachedEpoch == _bodyEpoch) {
    Rigidbody* rb = c._cachedBody;
    // Valid while the body sits on the collider's own object, or there is no parent chain.
    if (rb ? (&rb->gameObject() == &c.gameObject() && !rb->IsPendingDestroy() && rb->enabled())
           : c.transform().parent() == nullptr)
      return rb;
  }
  Rigidbody* rb = c.attachedRigidbody();
  c._cachedBody = rb;
  c._cachedEpoch = _bodyEpoch;
  return rb;
}

// Keeps the body's total move and its shapes in step. The colliders form a linked list through
// nextInBody, ended by a negative index.
void PhysicsWorld::MoveBody(StepBody& body, const Vector3& d) {
  if (d == Vector3::zero()) return;
  body.delta += d;
  for (int k = body.firstCollider; k >= 0; k = _sc[k].nextInBody) _sc[k].shape.Translate(d);
}

// Applies the filters of Classify to one pair, so that FindContacts can tell a pair that moved
// apart from one that may no longer trigger.
bool PhysicsWorld::TriggerQualifies(int i, int j) const {
  const StepCollider& a = _sc[i];
  const StepCollider& b = _sc[j];
  if (!a.trigger && !b.trigger) return false;
  if (a.body < 0 && b.body < 0) return false;
  if (a.body >= 0 && a.body == b.body) return false;
  return _layers.Collides(a.layer, b.layer);
}

// Velocity is updated first and the move uses the new value: with gravity -10 on y and dt 0.02, a
// body at rest gets velocity -0.2 and delta -0.004. The position itself waits for WriteBack, after
// the pushes.
void PhysicsWorld::Integrate(float dt) {
  _sb.clear();
  for (std::size_t i = 0; i < _bodies.size(); ++i) {
    FetchAhead(_bodies, i);
    Rigidbody* rb = _bodies[i];
    // Reset before the enabled test, so the colliders of a skipped body are gathered as static.
    rb->_stepIndex = -1;
    if (!rb->isActiveAndEnabled()) continue;
    StepBody sb;
    sb.body = rb;
    sb.dynamic = !rb->isKinematic;
    sb.frozen = (rb->IsFrozen(RigidbodyConstraints::FreezePositionX) ? 1 : 0) |
                (rb->IsFrozen(RigidbodyConstraints::FreezePositionY) ? 2 : 0) |
                (rb->IsFrozen(RigidbodyConstraints::FreezePositionZ) ? 4 : 0);
    if (sb.dynamic) {
      Vector3 v = rb->velocity;
      if (rb->useGravity) v += _gravity * dt;
      // Dividing can only shrink the velocity, never reverse it: drag 100 with dt 0.02 gives a
      // third of it, where multiplying by 1 - 2 would flip the sign.
      if (rb->drag > 0.0f) v *= 1.0f / (1.0f + rb->drag * dt);
      // Masked after gravity and drag, so a frozen axis neither moves now nor gathers speed for
      // later.
      v = MaskAxes(v, sb.frozen);
      rb->velocity = v;
      sb.delta = v * dt;

      Vector3 w = rb->angularVelocity;
      if (rb->IsFrozen(RigidbodyConstraints::FreezeRotationX)) w.x = 0.0f;
      if (rb->IsFrozen(RigidbodyConstraints::FreezeRotationY)) w.y = 0.0f;
      if (rb->IsFrozen(RigidbodyConstraints::FreezeRotationZ)) w.z = 0.0f;
      if (rb->angularDrag > 0.0f) w *= 1.0f / (1.0f + rb->angularDrag * dt);
      rb->angularVelocity = w;
      float speed = w.Magnitude();
      // Also keeps the division by speed below away from zero.
      if (speed > 1e-6f) {
        Transform& t = rb->transform();
        // Rotation is written at once, unlike position, so the world shapes gathered next already
        // have it. Normalizing stops rounding errors from building up over many steps.
        t.setRotation((Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, w / speed) * t.rotation()).Normalized());
      }
    }
    // Kept because the static pushes remove the part of the velocity that goes into a surface,
    // which is just what a collision report needs.
    sb.velocityBefore = rb->velocity;
    rb->_stepIndex = static_cast<int>(_sb.size());
    _sb.push_back(sb);
  }
}

void PhysicsWorld::GatherColliders() {
  _sc.clear();
  for (std::size_t i = 0; i < _colliders.size(); ++i) {
    FetchAhead(_colliders, i);
    Collider* c = _colliders[i];
    // Reset for disabled colliders too: a negative index is how BroadPhase and FindContacts see
    // that a collider takes no part in this step.
    c->_stepIndex = -1;
    if (!c->isActiveAndEnabled()) continue;
    StepCollider& e = _sc.emplace_back();
    e.collider = c;
    e.id = c->GetInstanceID();
    Rigidbody* rb = FindBody(*c);
    // No body, or one that Integrate skipped, gives -1, which the passes below treat as static.
    e.body = rb ? rb->_stepIndex : -1;
    e.layer = c->layer();
    e.trigger = c->isTrigger;
    e.shape = c->worldShape();
    e.capsule = c->_capsule;
    const int index = static_cast<int>(_sc.size()) - 1;
    if (e.body >= 0) {
      // Shapes start at the pose after this step's move; pushes move them with the body.
      StepBody& sb = _sb[e.body];
      if (sb.delta != Vector3::zero()) e.shape.Translate(sb.delta);
      // Added at the head of the list: after colliders 3 and 7 of one body, firstCollider is 7 and
      // its nextInBody is 3.
      e.nextInBody = sb.firstCollider;
      sb.firstCollider = index;
    }
    c->_stepIndex = index;
  }
}

// Sweeps the colliders by min.x and keeps an active set of those that can still reach the current
// one in x; only y and z are then left to test.
void PhysicsWorld::BroadPhase() {
  const int n = static_cast<int>(_sc.size());
  auto less = [this](int x, int y) {
    float ax = _sc[x].shape.min.x, bx = _sc[y].shape.min.x;
    // The index breaks ties, so the full sort and the insertion sort end in the same order.
    return ax != bx ? ax < bx : x < y;
  };
  _order.clear();
  // Room for every collider at once: the sweep's active set never outgrows it in a step.
  _order.reserve(static_cast<std::size_t>(n));
  _active.reserve(static_cast<std::size_t>(n));
  if (_orderStale) {
    for (int i = 0; i < n; ++i) _order.push_back(i);
    std::sort(_order.begin(), _order.end(), less);
  } else {
    // Last step's order is nearly right: keep it, add newcomers, insertion-sort.
    std::vector<char>& seen = _seen;
    seen.assign(static_cast<std::size_t>(n), 0);
    for (Collider* c : _lastOrder) {
      int idx = c->_stepIndex;
      // Takes only colliders gathered in this step, each once; one disabled since the last step
      // has index -1 and drops out.
      if (idx >= 0 && _sc[idx].collider == c && !seen[idx]) {
        seen[idx] = 1;
        _order.push_back(idx);
      }
    }
    for (int i = 0; i < n; ++i)
      if (!seen[i]) _order.push_back(i);
    // Items after _order[k] have not been looked at yet and those before it are sorted. The cost
    // grows with how far colliders have overtaken each other, so a calm scene takes about one
    // pass.
    for (int k = 1; k < n; ++k) {
      int v = _order[k];
      int m = k - 1;
      while (m >= 0 && less(v, _order[m])) {
        _order[m + 1] = _order[m];
        --m;
      }
      _order[m + 1] = v;
    }
  }
  _lastOrder.clear();
  for (int idx : _order) _lastOrder.push_back(_sc[idx].collider);
  _orderStale = false;

  _candidates.clear();
  _active.clear();
  const float m2 = 2.0f * kBroadMargin;
  for (int idx : _order) {
    const WorldShape& s = _sc[idx].shape;
    std::size_t keep = 0;
    // The order rises in min.x, so a collider too far left for this one is too far left for all
    // later ones and can go for good. With m2 at 0.04, one ending at 1.00 stays for a min.x of
    // 1.03 and goes at 1.05.
    for (int a : _active)
      if (_sc[a].shape.max.x + m2 >= s.min.x) _active[keep++] = a;
    _active.resize(keep);
    const int body = _sc[idx].body;
    for (int a : _active) {
      // Two static colliders, or two of one body, never pair (Classify would drop them).
      if (_sc[a].body == body) continue;
      const WorldShape& o = _sc[a].shape;
      if (s.min.y <= o.max.y + m2 && o.min.y <= s.max.y + m2 && s.min.z <= o.max.z + m2 && o.min.z <= s.max.z + m2)
        _candidates.push_back(a < idx ? IndexPair{a, idx} : IndexPair{idx, a});
    }
    _active.push_back(idx);
  }
  // Index order is id order, so this gives the (ka, kb) order that the merge in FindContacts
  // depends on.
  std::sort(_candidates.begin(), _candidates.end());
}

// Sorts the candidates into work lists. Trigger pairs are only reported, while solid pairs with at
// least one dynamic body are reported and, when they qualify, pushed.
void PhysicsWorld::Classify() {
  _staticContacts.clear();
  _capsulePairs.clear();
  _triggerCandidates.clear();
  _collisionCandidates.clear();
  for (const IndexPair& p : _candidates) {
    const StepCollider& a = _sc[p.i];
    const StepCollider& b = _sc[p.j];
    if (a.body < 0 && b.body < 0) continue;
    if (a.body >= 0 && a.body == b.body) continue;
    if (!_layers.Collides(a.layer, b.layer)) continue;
    if (a.trigger || b.trigger) {
      _triggerCandidates.push_back(p);
      continue;
    }
    bool dynA = a.body >= 0 && _sb[a.body].dynamic;
    bool dynB = b.body >= 0 && _sb[b.body].dynamic;
    // Nothing here could be moved by a push, as with two kinematic bodies or a kinematic one
    // against a static collider, so the pair is not reported either.
    if (!dynA && !dynB) continue;
    _collisionCandidates.push_back(p);
    // With one dynamic side, that side takes the whole push and is stored as `self`. Two dynamic
    // bodies push each other only when both colliders are capsules.
    if (dynA && !dynB) _staticContacts.push_back({a.body, p.i, p.j});
    else if (dynB && !dynA) _staticContacts.push_back({b.body, p.j, p.i});
    else if (a.capsule && b.capsule) _capsulePairs.push_back(p);
  }
  // StaticPass needs the contacts of one body next to each other. The other two keys fix the order
  // of the pushes, which affects where the body ends up.
  std::sort(_staticContacts.begin(), _staticContacts.end(), [](const StaticContact& x, const StaticContact& y) {
    if (x.body != y.body) return x.body < y.body;
    if (x.other != y.other) return x.other < y.other;
    return x.self < y.self;
  });
}

// The normal points out of the other shape toward the body, so moving along it by the depth just
// separates them, apart from frozen axes.
void PhysicsWorld::ApplyStaticPush(StepBody& body, const Penetration& pen) {
  MoveBody(body, MaskAxes(pen.normal * pen.depth, body.frozen));
  Rigidbody* rb = body.body;
  float into = Vector3::Dot(rb->velocity, pen.normal);
  // Only the part going into the surface is removed, so the body slides on: velocity (3, -2, 0) on
  // a floor with normal (0, 1, 0) gives into = -2 and leaves (3, 0, 0).
  if (into < 0.0f) rb->velocity = MaskAxes(rb->velocity - pen.normal * into, body.frozen);
  // For a unit normal this means a slope of less than 60 degrees from level. WriteBack applies
  // ground friction only to bodies marked here.
  if (pen.normal.y > 0.5f) body.grounded = true;
}

void PhysicsWorld::StaticPass(bool afterCapsules) {
  std::size_t start = 0;
  while (start < _staticContacts.size()) {
    std::size_t end = start;
    const int body = _staticContacts[start].body;
    while (end < _staticContacts.size() && _staticContacts[end].body == body) ++end;
    StepBody& sb = _sb[body];
    // Twice over the contacts, since leaving one can push into another; a single contact
    // is settled by the first round. After the capsule pass only bodies it moved are redone.
    const int rounds = afterCapsules ? (sb.pushedByCapsule ? 1 : 0) : (end - start > 1 ? 2 : 1);
    for (int round = 0; round < rounds; ++round) {
      bool pushed = false;
      for (std::size_t k = start; k < end; ++k) {
        const StaticContact& c = _staticContacts[k];
        // Measured anew for every contact, because an earlier push in the same round may have
        // moved the shape already.
        Penetration pen = Penetrate(ShapeOf(c.self), ShapeOf(c.other));
        if (pen.depth > 0.0f) {
          ApplyStaticPush(sb, pen);
          pushed = true;
        }
      }
      // A round without a push changed nothing, so another would find the same.
      if (!pushed) break;
    }
    start = end;
  }
}

// Each capsule gives way by half, so a depth of 0.1 moves both by 0.05. A frozen axis loses its
// half and the other body does not make up for it; velocities stay as they are.
void PhysicsWorld::CapsulePass() {
  for (const IndexPair& p : _capsulePairs) {
    Penetration pen = Penetrate(ShapeOf(p.i), ShapeOf(p.j));
    if (pen.depth <= 0.0f) continue;
    Vector3 half = pen.normal * (pen.depth * 0.5f);
    StepBody& a = _sb[_sc[p.i].body];
    StepBody& b = _sb[_sc[p.j].body];
    MoveBody(a, MaskAxes(half, a.frozen));
    MoveBody(b, -MaskAxes(half, b.frozen));
    // Makes the second StaticPass redo both bodies, since this push may have pressed one into a
    // wall.
    a.pushedByCapsule = b.pushedByCapsule = true;
  }
}

void PhysicsWorld::WriteBack(float dt) {
  for (StepBody& sb : _sb) {
    if (!sb.dynamic) continue;
    Rigidbody* rb = sb.body;
    if (sb.grounded && rb->groundFriction > 0.0f) {
      // Clamped so that strong friction stops the body rather than turning it round: friction 60
      // with dt 0.02 would give -0.2.
      float keep = Mathf::Max(0.0f, 1.0f - rb->groundFriction * dt);
      rb->velocity.x *= keep;
      rb->velocity.z *= keep;
    }
    if (sb.delta != Vector3::zero()) {
      Transform& t = rb->transform();
      // The delta holds the step's own move plus every push, so the transform lands where the
      // shapes in _sc already are.
      t.setPosition(t.position() + sb.delta);
    }
  }
}

// Compares this step's overlaps with the pairs still open. Both lists are in (ka, kb) order, so
// one walk finds the new, the continuing and the ended pairs; events are only collected here.
void PhysicsWorld::FindContacts() {
  _exits.clear();
  _enters.clear();
  _collisionEnters.clear();

  // Trigger pairs: merge this step's overlaps with the pairs already open.
  _nextPairs.clear();
  std::size_t p = 0;
  auto closeTrigger = [&](const Pair& old) {
    // These pointers are good to follow because Unregister removes a collider's pairs as it
    // leaves.
    int i = old.a->_stepIndex, j = old.b->_stepIndex;
    bool stillQualifies = i >= 0 && j >= 0 && TriggerQualifies(i, j);
    // A pair that closed before either side heard of it owes no exit.
    if (!old.enteredA && !old.enteredB) return;
    ContactEvent ev;
    ev.kind = EventKind::TriggerExit;
    ev.a = old.a;
    ev.b = old.b;
    ev.ka = old.ka;
    ev.kb = old.kb;
    ev.toA = old.enteredA;
    ev.toB = old.enteredB;
    ev.reason = stillQualifies ? TriggerExitReason::Separated : TriggerExitReason::Removed;
    _exits.push_back(std::move(ev));
  };
  for (const IndexPair& c : _triggerCandidates) {
    // Triggers need real overlap. Shapes that merely touch, at depth 0, do not open a pair.
    if (Penetrate(ShapeOf(c.i), ShapeOf(c.j)).depth <= 0.0f) continue;
    const std::uint64_t ka = _sc[c.i].id, kb = _sc[c.j].id;
    // An open pair with a smaller key was passed over by the overlaps, so it has ended. With (2,5)
    // and (3,4) open and (3,4) the first overlap, (2,5) is closed here and (3,4) is carried on
    // below.
    while (p < _triggerPairs.size() &&
           (_triggerPairs[p].ka < ka || (_triggerPairs[p].ka == ka && _triggerPairs[p].kb < kb)))
      closeTrigger(_triggerPairs[p++]);
    if (p < _triggerPairs.size() && _triggerPairs[p].ka == ka && _triggerPairs[p].kb == kb) {
      // Carried over whole: the generation and entered flags stay, so no second enter is sent and
      // the exit still goes to the right sides.
      _nextPairs.push_back(_triggerPairs[p++]);
      continue;
    }
    // The entered flags start false and are set by Deliver. The new generation tells this pair
    // from an earlier one of the same two colliders.
    Pair pair{ka, kb, _sc[c.i].collider, _sc[c.j].collider, ++_generation, false, false};
    _nextPairs.push_back(pair);
    ContactEvent ev;
    ev.kind = EventKind::TriggerEnter;
    ev.a = pair.a;
    ev.b = pair.b;
    ev.ka = ka;
    ev.kb = kb;
    ev.generation = pair.generation;
    _enters.push_back(std::move(ev));
  }
  while (p < _triggerPairs.size()) closeTrigger(_triggerPairs[p++]);
  _triggerPairs.swap(_nextPairs);

  // Collision pairs: only the new ones call back.
  _nextPairs.clear();
  p = 0;
  for (const IndexPair& c : _collisionCandidates) {
    Penetration pen = Penetrate(ShapeOf(c.i), ShapeOf(c.j));
    if (pen.depth <= -kContactSkin) continue;
    const std::uint64_t ka = _sc[c.i].id, kb = _sc[c.j].id;
    // Collision pairs that ended are stepped over and so left out of _nextPairs, without an event.
    while (p < _collisionPairs.size() &&
           (_collisionPairs[p].ka < ka || (_collisionPairs[p].ka == ka && _collisionPairs[p].kb < kb)))
      ++p;
    if (p < _collisionPairs.size() && _collisionPairs[p].ka == ka && _collisionPairs[p].kb == kb) {
      _nextPairs.push_back(_collisionPairs[p++]);
      continue;
    }
    Pair pair{ka, kb, _sc[c.i].collider, _sc[c.j].collider, ++_generation, true, true};
    _nextPairs.push_back(pair);
    ContactEvent ev;
    ev.kind = EventKind::CollisionEnter;
    ev.a = pair.a;
    ev.b = pair.b;
    ev.ka = ka;
    ev.kb = kb;
    ev.generation = pair.generation;
    ev.point = pen.point;
    ev.normal = pen.normal;
    // The velocities from before the pushes; a collider without a body in this step counts as
    // standing still.
    Vector3 va = _sc[c.i].body >= 0 ? _sb[_sc[c.i].body].velocityBefore : Vector3::zero();
    Vector3 vb = _sc[c.j].body >= 0 ? _sb[_sc[c.j].body].velocityBefore : Vector3::zero();
    ev.relativeVelocity = va - vb;
    _collisionEnters.push_back(std::move(ev));
  }
  _collisionPairs.swap(_nextPairs);
}

// The order is fixed: shapes must be settled before contacts are found, and transforms written and
// the query bounds rebuilt before ropes and hooks run, so that both see the final poses.
void PhysicsWorld::Step(float dt) {
  if (dt <= 0.0f) return;
  Integrate(dt);
  GatherColliders();
  BroadPhase();
  Classify();
  StaticPass(false);
  CapsulePass();
  StaticPass(true);
  FindContacts();
  WriteBack(dt);
  // Must precede any hook, because it reads _sc and _order, whose collider pointers a hook could
  // make stale.
  BuildQueryCache(true);
  StepRopes(dt);

  if (_exits.empty() && _enters.empty() && _collisionEnters.empty()) return;
  // Kept between steps, so a step allocates nothing once it has grown; a step run from a
  // callback (never done by the engine) gets a list of its own.
  std::vector<ContactEvent> own;
  std::vector<ContactEvent>& events = _delivering ? own : _events;
  events.clear();
  // Exits go first, so a component that leaves one trigger and enters another in the same step
  // hears of them in that order.
  for (auto& e : _exits) events.push_back(std::move(e));
  for (auto& e : _enters) events.push_back(std::move(e));
  for (auto& e : _collisionEnters) events.push_back(std::move(e));
  const bool outer = !_delivering;
  _delivering = true;
  Deliver(events);
  if (outer) _delivering = false;
  events.clear();
}

// ---- callbacks -------------------------------------------------------------------------

PhysicsWorld::Pair* PhysicsWorld::FindPair(std::vector<Pair>& pairs, std::uint64_t ka, std::uint64_t kb,
                                           std::uint64_t generation) {
  // The binary search needs the pairs sorted by (ka, kb), as FindContacts leaves them.
  auto it = std::lower_bound(pairs.begin(), pairs.end(), std::make_pair(ka, kb), [](const Pair& x, const auto& key) {
    return x.ka != key.first ? x.ka < key.first : x.kb < key.second;
  });
  // Another generation means the pair closed and opened again since the event was made, so the
  // event belongs to a pair that is gone.
  if (it == pairs.end() || it->ka != ka || it->kb != kb || it->generation != generation) return nullptr;
  return &*it;
}

void PhysicsWorld::SendTrigger(Collider& self, Collider& other, bool enter) {
  Ref<Collider> otherRef(&other);
  ReceiverList receivers(*this);
  Receivers(self, receivers.list);
  for (const Ref<Component>& r : receivers.list) {
    Component* c = r.Get();
    if (!c || c->IsPendingDestroy()) continue;
    // An earlier receiver may have destroyed `other`; the rest then have nothing to be told about.
    if (!otherRef) return;
    if (enter) Guarded(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
    else Guarded(c, "OnTriggerExit", [&] { c->OnTriggerExit(other); });
  }
}

void PhysicsWorld::SendCollision(Collider& self, Collider& other, const Vector3& point, const Vector3& normal,
                                 const Vector3& relativeVelocity) {
  Ref<Collider> otherRef(&other);
  Collision collision;
  collision.collider = &other;
  collision.point = point;
  collision.normal = normal;
  collision.relativeVelocity = relativeVelocity;
  ReceiverList receivers(*this);
  Receivers(self, receivers.list);
  for (const Ref<Component>& r : receivers.list) {
    Component* c = r.Get();
    if (!c || c->IsPendingDestroy()) continue;
    if (!otherRef) return;
    Guarded(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
  }
}

// Everything is checked again before each call, since any hook may destroy a collider, end a pair
// or shut the world down.
void PhysicsWorld::Deliver(std::vector<ContactEvent>& events) {
  for (ContactEvent& ev : events) {
    if (_shutdown) return;
    Collider* a = ev.a.Get();
    Collider* b = ev.b.Get();
    if (!a || !b) continue;
    switch (ev.kind) {
      case EventKind::TriggerExit: {
        // A hook that unregisters a collider comes back here through RemovePairsOf and sets its
        // own reason; the saved one is put back for the exit still being sent.
        TriggerExitReason saved = _exitReason;
        _exitReason = ev.reason;
        if (ev.toA) SendTrigger(*a, *b, false);
        if (ev.toB && ev.a && ev.b) SendTrigger(*b, *a, false);
        _exitReason = saved;
        break;
      }
      case EventKind::TriggerEnter: {
        // Each side hears the enter only while the pair is still open, and the pair then
        // owes that side its exit.
        if (Pair* p = FindPair(_triggerPairs, ev.ka, ev.kb, ev.generation)) {
          // Set before the call, so that if the hook removes one of the colliders, RemovePairsOf
          // already knows this side is owed an exit.
          p->enteredA = true;
          SendTrigger(*a, *b, true);
        }
        if (!ev.a || !ev.b) break;
        // Looked up again because the first side's hooks may have erased pairs, which moves the
        // elements and leaves the earlier pointer wrong.
        if (Pair* p = FindPair(_triggerPairs, ev.ka, ev.kb, ev.generation)) {
          p->enteredB = true;
          SendTrigger(*b, *a, true);
        }
        break;
      }
      case EventKind::CollisionEnter: {
        if (FindPair(_collisionPairs, ev.ka, ev.kb, ev.generation))
          SendCollision(*a, *b, ev.point, ev.normal, ev.relativeVelocity);
        if (!ev.a || !ev.b) break;
        // The other side gets the mirror image: the same point, with the normal and relative
        // velocity negated.
        if (FindPair(_collisionPairs, ev.ka, ev.kb, ev.generation))
          SendCollision(*b, *a, ev.point, -ev.normal, -ev.relativeVelocity);
        break;
      }
    }
  }
}

// ---- queries ---------------------------------------------------------------------------

namespace {

// Compares bits, not values, so an unchanged NaN counts as equal and does not force a rebuild on
// every sync. 0 and -0 differ, which costs at most one needless rebuild.
bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

// Insertion sort: cheap on a list that is nearly in order already.
template <class T, class Less>
void InsertionSort(std::vector<T>& v, Less less) {
  for (std::size_t k = 1; k < v.size(); ++k) {
    T x = v[k];
    std::size_t m = k;
    while (m > 0 && less(x, v[m - 1])) {
      v[m] = v[m - 1];
      --m;
    }
    v[m] = x;
  }
}

// More newcomers than this and a plain sort beats inserting each into a long sorted list.
constexpr std::size_t kInsertNewcomers = 8;

}  // namespace

// Rebuilds the bounds for queries, either from the arrays of the step just done or, outside a
// step, from the colliders themselves.
void PhysicsWorld::BuildQueryCache(bool fromStep) {
  _queryLayerVersion = _engine->LayerVersion();
  _queryDirty = false;
  auto less = [](const QueryEntry& x, const QueryEntry& y) {
    return x.min.x != y.min.x ? x.min.x < y.min.x : x.id < y.id;
  };
  if (fromStep) {
    // The step's colliders are the usable ones, gathered this step with their layers; no hook
    // ran since.
    _queryAll.clear();
    // _order was sorted before the pushes, which shift shapes only a little, so the insertion sort
    // has few places to correct.
    for (int idx : _order) {
      const StepCollider& e = _sc[idx];
      _queryAll.push_back({e.collider, e.id, e.shape.min, e.shape.max, e.layer});
    }
    InsertionSort(_queryAll, less);
  } else if (!RefreshQueryEntries()) {
    return;  // every entry is what it was: the bounds, their order and the split stand
  } else if (_queryArrivals.size() > kInsertNewcomers) {
    _queryAll.insert(_queryAll.end(), _queryArrivals.begin(), _queryArrivals.end());
    std::sort(_queryAll.begin(), _queryAll.end(), less);
  } else {
    _queryAll.insert(_queryAll.end(), _queryArrivals.begin(), _queryArrivals.end());
    InsertionSort(_queryAll, less);
  }
  // (min.x, id) is a total order, so any of these sorts gives the one same list.

  // Very wide entries (floors, long walls) are kept apart so the sorted search stays narrow.
  _query.clear();
  _queryLarge.clear();
  _queryMaxWidth = 0.0f;
  if (!_queryAll.empty()) {
    std::vector<float>& widths = _queryWidths;
    widths.clear();
    for (const QueryEntry& e : _queryAll) widths.push_back(e.max.x - e.min.x);
    auto mid = widths.begin() + static_cast<std::ptrdiff_t>(widths.size() / 2);
    std::nth_element(widths.begin(), mid, widths.end());
    // The limit is four times the median width, but at least 1. Widths 1, 1, 2 and 40 have 2 in
    // the middle place, so the limit is 8 and only the 40 goes to the large list.
    const float limit = Mathf::Max(1.0f, 4.0f * *mid);
    for (std::size_t k = 0; k < _queryAll.size(); ++k) {
      const QueryEntry& e = _queryAll[k];
      // Lets RefreshQueryEntries find this entry again without a search; it must be the index in
      // _queryAll, not in one of the split lists.
      e.collider->_querySlot = static_cast<int>(k);
      float w = e.max.x - e.min.x;
      if (w > limit) {
        _queryLarge.push_back(e);
      } else {
        // Bounds how far left of a query an entry can start and still reach it.
        _queryMaxWidth = Mathf::Max(_queryMaxWidth, w);
        _query.push_back(e);
      }
    }
  }
  // The min.x values are kept on their own so that the search reads tightly packed floats rather
  // than whole entries.
  _queryMinX.clear();
  for (const QueryEntry& e : _query) _queryMinX.push_back(e.min.x);
}

// Updates the kept entries in place and lists the newcomers apart. Returns false when no entry
// changed, came or went, so the caller can skip the sort and the split.
bool PhysicsWorld::RefreshQueryEntries() {
  // Entries of the last sync are matched to their colliders by slot and id; a pointer of an
  // entry is only compared here, never followed, since its collider may be gone.
  const std::size_t before = _queryAll.size();
  _queryKept.assign(before, 0);
  _queryArrivals.clear();
  bool changed = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < _colliders.size(); ++i) {
    FetchAhead(_colliders, i);
    Collider* c = _colliders[i];
    if (!c->isActiveAndEnabled()) continue;
    const WorldShape& s = c->worldShape();
    const QueryEntry e{c, c->GetInstanceID(), s.min, s.max, c->layer()};
    const std::size_t slot = static_cast<std::size_t>(c->_querySlot);
    // The id is compared as well as the pointer, since a new collider may have been given the
    // address of a destroyed one.
    if (c->_querySlot >= 0 && slot < before && _queryAll[slot].collider == c && _queryAll[slot].id == e.id &&
        !_queryKept[slot]) {
      _queryKept[slot] = 1;
      ++kept;
      QueryEntry& old = _queryAll[slot];
      if (!SameBits(old.min, e.min) || !SameBits(old.max, e.max) || old.layer != e.layer) {
        old = e;
        changed = true;
      }
    } else {
      _queryArrivals.push_back(e);
    }
  }
  // Fewer kept than before means some colliders have gone, though none of the rest changed.
  if (!changed && kept == before && _queryArrivals.empty()) return false;
  // Keep the survivors in their last order; the newcomers join at the end.
  std::size_t keep = 0;
  for (std::size_t k = 0; k < before; ++k)
    if (_queryKept[k]) _queryAll[keep++] = _queryAll[k];
  _queryAll.resize(keep);
  return true;
}

// Takes in what moved, was enabled or was disabled outside the step.
void PhysicsWorld::SyncTransforms() { BuildQueryCache(false); }

// Visits colliders whose kept bounds come near the box, in id order. This is only a coarse filter,
// so the callers test the exact shape themselves.
template <class F>
void PhysicsWorld::ForQueryCandidates(const Vector3& min, const Vector3& max, int layerMask, F&& visit) {
  if (_queryDirty || autoSyncTransforms) SyncTransforms();
  // The candidate list is kept between queries (no allocation once it has grown); a query
  // made from inside a visit gets a list of its own.
  std::vector<QueryCandidate> own;
  std::vector<QueryCandidate>& found = _candidatesInUse ? own : _queryCandidates;
  found.clear();
  _candidatesInUse = true;
  // A destructor clears the flag even when a visit throws, and only for the call that took the
  // shared list; a nested query must leave it set.
  struct Release {
    bool* flag;
    bool mine;
    ~Release() {
      if (mine) *flag = false;
    }
  } release{&_candidatesInUse, &found == &_queryCandidates};
  // Layers are read from the entries while no object changed its layer since they were
  // kept, else from the objects; either way a collider outside the mask is never visited.
  const LayerMask mask(layerMask);
  const bool keptLayers = _queryLayerVersion == _engine->LayerVersion();
  auto take = [&](const QueryEntry& e) {
    if (!Overlaps(min, max, e.min, e.max, kQueryMargin)) return;
    if (!mask.Contains(keptLayers ? e.layer : e.collider->layer())) return;
    found.push_back({e.id, e.collider});
  };
  for (const QueryEntry& e : _queryLarge) take(e);
  // An entry may start left of the box and still reach into it, but by no more than the widest
  // one. With a width of 3 and min.x 10, the search starts at 6.95. Large entries do not obey this
  // bound and are tested separately above.
  const float from = min.x - _queryMaxWidth - kQueryMargin;
  const float to = max.x + kQueryMargin;
  std::size_t k = static_cast<std::size_t>(std::lower_bound(_queryMinX.begin(), _queryMinX.end(), from) -
                                           _queryMinX.begin());
  for (; k < _query.size() && _queryMinX[k] <= to; ++k) take(_query[k]);
  // Makes the result order independent of position and of the split into two lists.
  std::sort(found.begin(), found.end(), [](const QueryCandidate& x, const QueryCandidate& y) { return x.id < y.id; });
  for (const QueryCandidate& c : found) visit(*c.collider);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, int layerMask) {
  std::vector<Collider*> out;
  OverlapBox(center, halfExtents, rotation, layerMask, out);
  return out;
}

void PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                              int layerMask, std::vector<Collider*>& out) {
  out.clear();
  WorldShape box = WorldShape::Box(center, rotation.Normalized(), halfExtents);
  LayerMask mask(layerMask);
  ForQueryCandidates(box.min, box.max, layerMask, [&](Collider& c) {
    // Tested again on the collider itself, as the kept entry may be older than its present state.
    if (!c.isActiveAndEnabled() || !mask.Contains(c.layer())) return;
    // Depth 0 counts, so a collider that just touches the box is included, unlike in the trigger
    // test.
    if (Penetrate(c.worldShape(), box).depth >= 0.0f) out.push_back(&c);
  });
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask) {
  std::vector<Collider*> out;
  OverlapSphere(center, radius, layerMask, out);
  return out;
}

void PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask, std::vector<Collider*>& out) {
  out.clear();
  // A negative radius finds nothing; `out` is already cleared, so no old results remain.
  if (radius < 0.0f) return;
  WorldShape sphere = WorldShape::Sphere(center, radius);
  LayerMask mask(layerMask);
  ForQueryCandidates(sphere.min, sphere.max, layerMask, [&](Collider& c) {
    if (!c.isActiveAndEnabled() || !mask.Contains(c.layer())) return;
    if (Penetrate(sphere, c.worldShape()).depth >= 0.0f) out.push_back(&c);
  });
}

template <class F>
void PhysicsWorld::ForRayHits(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                              F&& hit) {
  Vector3 dir = direction.Normalized();
  // Written as a negation so that a NaN distance is refused along with negative ones.
  if (dir == Vector3::zero() || !(maxDistance >= 0.0f)) return;
  Vector3 min = origin, max = origin;
  for (int i = 0; i < 3; ++i) {
    // The box stays flat on an axis the ray does not move along; with an infinite distance the
    // sign test below would stretch it to minus infinity.
    if (dir[i] == 0.0f) continue;
    float reach = std::isfinite(maxDistance) ? origin[i] + dir[i] * maxDistance
                                             : (dir[i] > 0.0f ? Mathf::Infinity : Mathf::NegativeInfinity);
    // From x 2 in direction -1 over a distance of 5, the reach is -3 and the box spans -3 to 2.
    min[i] = Mathf::Min(min[i], reach);
    max[i] = Mathf::Max(max[i], reach);
  }
  LayerMask mask(layerMask);
  ForQueryCandidates(min, max, layerMask, [&](Collider& c) {
    if (!c.isActiveAndEnabled() || !mask.Contains(c.layer())) return;
    // Uses the normalized direction, so the length of the caller's vector does not scale the
    // distances.
    RayResult r = RayCast(c.worldShape(), origin, dir, maxDistance);
    if (r.hit) hit(RaycastHit{&c, r.point, r.normal, r.distance});
  });
}

// Triggers are included here; Raycast can leave them out.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask) {
  std::vector<RaycastHit> hits;
  ForRayHits(origin, direction, maxDistance, layerMask, [&](const RaycastHit& h) { hits.push_back(h); });
  // Candidates arrive in creation order, so a stable sort keeps ties in that order.
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
  return hits;
}

// The nearest hit, the first created among equally near ones; keeps no list.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           int layerMask, bool hitTriggers) {
  // `hit` is written only when something is found, so on false the caller's value is untouched.
  bool found = false;
  ForRayHits(origin, direction, maxDistance, layerMask, [&](const RaycastHit& h) {
    // Comes before the distance test, so that a near trigger cannot hide a solid collider behind
    // it.
    if (!hitTriggers && h.collider->isTrigger) return;
    if (found && !(h.distance < hit.distance)) return;
    hit = h;
    found = true;
  });
  return found;
}

}  // namespace engine
