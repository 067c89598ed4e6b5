#pragma once
// One web: a rope from a spawn point (the hero's hand) to a target point (an enemy's chest, an
// anchor, a weapon), with its life from the shot to the fade.
//
// Life (State()):
// - Connecting (Spawn): the rope object stands at the spawn point; its two end objects
//   ("collider" + n, spheres of 0.01 on "Throwable", kinematic bodies) carry the rope's ends.
//   The spawn end is attached at once; the target end flies from the spawn point to the
//   target over the connect time (0: it arrives on the next frame) and is then attached,
//   and IsLengthUpdated turns false.
// - Connected: attached ends follow their points.
// - Despawning (Despawn(detachSpawn, detachTarget)): the soft settings, the distance
//   constraints off, length 3; each detached end is let go (its point forgotten); the web
//   fades out over the spawner's despawnDuration and is then destroyed.
// - Destroyed: the objects are gone; every handle (Ref) to the web reads empty.
// Despawn does nothing when an end was already let go by a release or the web is destroyed
// (an end whose object was destroyed does not count: such a web can still be released), so a second
// Despawn of a web whose end was detached does nothing; a second Despawn of a web released
// with both ends kept destroys it at once. A Despawn while connecting stops the flight (the
// target end is never attached afterwards).
//
// IsLengthUpdated (the "isSetLength" lock): while true, every Update sets the rest length to
// the distance between the two ends (the rope is tied to the end distance); while false
// SetLength does nothing and the rope keeps its last rest length (by default the distance
// at the shot). True from construction until the target end arrives.
//
// Update runs once per frame and once per physics step (the spawner calls it): nothing
// unless both ends have points; attached ends' objects follow their points; with both
// attached and both points there, SetLength(distance).

#include <string>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/skills/web/RopeWebSettings.h"

namespace engine {
class GameObject;
class Rope;
class Transform;
}  // namespace engine

namespace game {

class RopeWebSpawner;

// An end of a web: the point it is tied to and whether it has reached it.
struct WebConstraint {
  engine::Ref<engine::GameObject> _point;
  bool isAttached = false;

  engine::Transform* Constraint() const;
  bool IsAttached() const { return isAttached; }
};

enum class RopeWebState { Connecting, Connected, Despawning, Destroyed };

class RopeWebRenderer : public engine::Component {
 public:
  RopeWebRenderer();

  // Called by the spawner right after AddComponent.
  void Init(const RopeWebContent& content, WebType type);
  void Spawn(engine::Transform* spawnPoint, engine::Transform* targetPoint, float connectTime);
  void Update() override;
  void Despawn(bool detachSpawn, bool detachTarget);

  float Length() const { return _length; }
  void SetLength(float length);
  bool IsLengthUpdated() const { return _isSetLength; }
  void IsLengthUpdated(bool value) { _isSetLength = value; }
  void SetTypeRuntime(WebType type);
  WebType Type() const { return _type; }
  // Ties the target end to another point (the thrown weapon), keeping its attachment.
  void SetTargetPoint(engine::Transform* point);
  RopeWebState State() const { return _state; }
  engine::Rope* RopeBody() const;
  float Opacity() const;

  WebConstraint spawn;
  WebConstraint target;

  void OnDestroy() override;

 private:
  static engine::Routine Connect(RopeWebRenderer* self, float connectTime);
  static engine::Routine Fade(RopeWebRenderer* self, float duration);
  engine::GameObject* MakeEnd(const engine::Vector3& at);
  void FinalDestroy();

  const RopeWebContent* _content = nullptr;
  WebType _type = WebType::Soft;
  RopeWebState _state = RopeWebState::Connecting;
  bool _isSetLength = true;
  // An end let go by a release (an end whose object was destroyed is lost, not let go: the
  // web can still be released).
  bool _spawnDropped = false;
  bool _targetDropped = false;
  float _length = 0;
  engine::Ref<engine::GameObject> _baseCollider;
  engine::Ref<engine::GameObject> _targetCollider;
  engine::Vector3 _spawnFrom;
  engine::RoutineHandle _connectRoutine;
  engine::RoutineHandle _despawnRoutine;
};

}  // namespace game
