/*
 * Runs a pooled coin from its throw to its return. Throw stores the flight's values, applies the
 * impulse and starts Life, which waits through two phases and then pulls the coin to its target.
 * Contacts reach Collect through Touched, and Life calls it too when the target is gone. Collect
 * ends the routine, shows the effect, raises Collected and gives the coin back.
 */
#include "game/loot/WorldCash.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Routine.h"
#include "game/foundation/pools/ProgressivePoolObject.h"
#include "game/loot/SpawnerConstants.h"
#include "game/units/AbstractUnit.h"

namespace game {

engine::Rigidbody* WorldCash::Rb() {
  // Looked up on first use and kept; a failed lookup is tried again on the next call.
  if (!rb) rb = GetComponent<engine::Rigidbody>();
  return rb.Get();
}

void WorldCash::OnRetrieved() {
  if (engine::Rigidbody* body = Rb()) {
    body->velocity = engine::Vector3();
    body->angularVelocity = engine::Vector3();
  }
}

void WorldCash::Throw(engine::Transform* toTarget, engine::Vector3 offset, engine::Vector3 force, int receiveCash,
                      engine::Vector3 cycle) {
  // A null target is allowed: Life then finds none after the first two phases and collects the
  // coin where it lies.
  target = toTarget ? &toTarget->gameObject() : nullptr;
  targetOffset = offset;
  cycleDuration = cycle;
  receiveCount = receiveCash;
  if (engine::Rigidbody* body = Rb()) body->AddForce(force, engine::ForceMode::Impulse);
  // A coin is reused, so a Life left from an earlier throw must end here, or two routines would
  // move the same coin.
  StopCoroutine(routine);
  routine = {};
  if (gameObject().activeInHierarchy()) routine = StartCoroutine(Life(this));
  Thrown.Raise(*this);
}

engine::Vector3 WorldCash::HomingTarget() const {
  const engine::Transform& t = target->transform();
  return t.position() + targetOffset + engine::Vector3::up() * (targetVerticalOffset * t.localScale().y);
}

engine::Routine WorldCash::Life(WorldCash* self) {
  // Flying under physics, then at rest.
  co_await engine::Seconds(self->cycleDuration.x);
  co_await engine::Seconds(self->cycleDuration.y);
  const float homing = self->cycleDuration.z;
  float elapsed = 0;
  while (true) {
    if (!self->target) {
      self->Collect(nullptr);
      co_return;
    }
    // The share applies to the distance still left from the current position, not from where
    // homing began, so the approach speeds up. With homing 1 and elapsed 0.5, this frame covers
    // half of what remains. A homing time of 0 or less gives 1, a jump straight to the target.
    const float t = homing > 0 ? std::min(1.0f, elapsed / homing) : 1.0f;
    const engine::Vector3 p = self->transform().position();
    self->transform().setPosition(p + (self->HomingTarget() - p) * t);
    // Tested after the move, so the last step lands on the target. The routine then ends without
    // collecting; that is left to a contact.
    if (elapsed >= homing) co_return;
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
  }
}

void WorldCash::OnCollisionEnter(const engine::Collision& collision) {
  if (engine::GameObject* other = collision.gameObject()) Touched(*other);
}

void WorldCash::OnTriggerEnter(engine::Collider& other) { Touched(other.gameObject()); }

void WorldCash::Touched(engine::GameObject& other) {
  if (AbstractUnit* unit = other.GetComponent<AbstractUnit>()) Collect(unit);
}

void WorldCash::Collect(AbstractUnit* by) {
  // An inactive coin is ignored, so it raises no event and is not returned again.
  if (!gameObject().activeSelf()) return;
  StopCoroutine(routine);
  routine = {};
  if (PoolsManager* pools = PoolsManager::Instance())
    if (auto* effect = pools->RetrieveElement<ProgressivePoolObject>(SpawnerConstants::DollarCollectEffect))
      effect->transform().setPosition(transform().position());
  // Raised before the return, while the coin still holds its value and place for subscribers.
  Collected.Raise(*this, by);
  ReturnElement();
}

}  // namespace game
