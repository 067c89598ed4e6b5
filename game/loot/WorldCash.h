#pragma once
// A coin thrown out of a dead unit (pooled under the empty key, see SpawnLootManager).
//
// - Throw(target, offset, force, value, cycle): keeps them, gives the body the impulse and
//   (when active) starts its life: cycle.x seconds flying under physics, cycle.y seconds at
//   rest, then cycle.z seconds homing: each frame position = lerp(position, homing target,
//   elapsed share of the phase, at most 1). The homing target is the target's position +
//   offset + up x targetVerticalOffset x the target's height scale. A target that no longer
//   exists collects the coin where it is.
// - Touching a collider (solid or trigger) whose object carries a unit collects it: the
//   life stops, the pooled "collectCashEffect" shows at the coin, the coin goes back to its
//   pool. Collecting credits nothing: the coins are for show (the level's reward pays), and
//   ReceiveCount only carries the value.
// - Thrown (every coin that leaves) and Collected (with the unit that touched it, or null
//   when its target went away) let the run's summary count the loot.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/pools/PoolableElement.h"

namespace engine {
class Rigidbody;
}

namespace game {

class AbstractUnit;

class WorldCash : public PoolableElement {
 public:
  static inline engine::Event<const WorldCash&> Thrown;
  static inline engine::Event<const WorldCash&, AbstractUnit*> Collected;

  WorldCash() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  float targetVerticalOffset = 0;
  engine::Vector3 cycleDuration;

  int ReceiveCount() const { return receiveCount; }
  engine::Transform* Target() const { return target ? &target->transform() : nullptr; }
  // Its life routine still runs (flying, resting or homing).
  bool IsFlying() const { return IsRoutineRunning(routine); }

  void Throw(engine::Transform* toTarget, engine::Vector3 offset, engine::Vector3 force, int receiveCash,
             engine::Vector3 cycle);
  engine::Rigidbody* Rb();

  // A coin taken from the pool starts at rest.
  void OnRetrieved() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  static engine::Routine Life(WorldCash* self);
  void Touched(engine::GameObject& other);
  void Collect(AbstractUnit* by);
  engine::Vector3 HomingTarget() const;

  engine::Ref<engine::Rigidbody> rb;
  int receiveCount = 1;
  engine::RoutineHandle routine;
  engine::Ref<engine::GameObject> target;
  engine::Vector3 targetOffset;
};

}  // namespace game
