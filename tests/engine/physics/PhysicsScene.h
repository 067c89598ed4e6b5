/*
 * Sets up the bodies for physics tests and records the contact callbacks they cause. The builders
 * create objects in the engine passed in and return a raw pointer, so a test can still set layers,
 * velocities or constraints before it steps the world. A recorder added to such an object turns
 * the callbacks it hears into counters and text lines in a log the test holds, which lets a test
 * compare both how many contacts came and in what order.
 */
#pragma once
// Small builders for physics tests: a floor, walls, bodies, and a component that records
// the contact callbacks it hears.

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"

namespace physics_test {

struct ContactLog {
  std::vector<std::string> lines;  // "enter:other", "exit:other:Separated|Removed", "collide:other"
  int enters = 0, exits = 0, collisions = 0;
  engine::Collision lastCollision;
};

// Borrows the log and never checks it for null, so the log must outlive the component. Recorders
// may share one log; its lines then stand in callback order.
struct ContactRecorder : engine::Component {
  explicit ContactRecorder(ContactLog* log) : log(log) {}
  ContactLog* log;
  void OnTriggerEnter(engine::Collider& other) override {
    ++log->enters;
    log->lines.push_back("enter:" + other.gameObject().name());
  }
  void OnTriggerExit(engine::Collider& other) override {
    ++log->exits;
    // Any reason other than Separated is written as Removed.
    bool separated = engine::Physics::triggerExitReason() == engine::TriggerExitReason::Separated;
    log->lines.push_back("exit:" + other.gameObject().name() + (separated ? ":Separated" : ":Removed"));
  }
  void OnCollisionEnter(const engine::Collision& c) override {
    ++log->collisions;
    log->lastCollision = c;
    log->lines.push_back("collide:" + c.gameObject()->name());
  }
};

inline engine::GameObject* StaticBox(engine::Engine& e, const std::string& name, const engine::Vector3& pos,
                                     const engine::Vector3& size, bool trigger = false) {
  engine::GameObject* o = e.CreateGameObject(name);
  o->transform().setPosition(pos);
  o->AddComponent<engine::BoxCollider>(engine::Vector3::zero(), size)->isTrigger = trigger;
  return o;
}

// A floor whose top face is at y = 0, spanning x in [x0, x1].
inline engine::GameObject* Floor(engine::Engine& e, float x0 = -50.0f, float x1 = 50.0f) {
  // With the defaults the centre is at x = 0 and the width is 100; a centre at y = -0.5 with
  // height 1 puts the top at 0.
  return StaticBox(e, "floor", {(x0 + x1) * 0.5f, -0.5f, 0.0f}, {x1 - x0, 1.0f, 4.0f});
}

// An upright capsule body (radius 0.5, height 2) centred at pos.
inline engine::Rigidbody* CapsuleBody(engine::Engine& e, const std::string& name, const engine::Vector3& pos,
                                      bool useGravity = true) {
  engine::GameObject* o = e.CreateGameObject(name);
  o->transform().setPosition(pos);
  auto* rb = o->AddComponent<engine::Rigidbody>();
  rb->useGravity = useGravity;
  o->AddComponent<engine::CapsuleCollider>(engine::Vector3::zero(), 0.5f, 2.0f);
  return rb;
}

}  // namespace physics_test
