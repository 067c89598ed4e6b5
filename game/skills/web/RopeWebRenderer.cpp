/*
 * Drives one web rope, from the shot through the hold to the fade after release. Spawn hangs a
 * physics rope between two small kinematic bodies at the spawn point, Connect flies the tip to the
 * target, and Update then keeps attached ends on their points. Despawn loosens the rope, frees the
 * chosen ends and starts Fade, which finishes in FinalDestroy. The state guards these steps, and
 * Destroyed is final. Init comes before Spawn, or the rope gets default settings.
 */
#include "game/skills/web/RopeWebRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rope.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {
// The length a released web falls to while it fades.
constexpr float kReleasedLength = 3;
}  // namespace

// Looked up afresh at each use, so a point whose object has been destroyed reads as null.
engine::Transform* WebConstraint::Constraint() const {
  engine::GameObject* o = _point.Get();
  return o ? &o->transform() : nullptr;
}

RopeWebRenderer::RopeWebRenderer() {
  wantsFixedUpdate = false;
  wantsUpdate = false;
  wantsLateUpdate = false;
}

// Only the address of the content is kept, so it must outlive this renderer. Before Spawn there is
// no rope yet, and the type is just recorded for Spawn to apply.
void RopeWebRenderer::Init(const RopeWebContent& content, WebType type) {
  _content = &content;
  SetTypeRuntime(type);
}

engine::Rope* RopeWebRenderer::RopeBody() const { return gameObject().GetComponent<engine::Rope>(); }

float RopeWebRenderer::Opacity() const {
  engine::Rope* rope = RopeBody();
  return rope ? rope->opacity : 0;
}

engine::GameObject* RopeWebRenderer::MakeEnd(const engine::Vector3& at) {
  engine::Transform& self = transform();
  engine::GameObject* end =
      gameObject().engine().CreateGameObject("collider" + std::to_string(self.childCount()), true, &self);
  end->transform().setPosition(at);
  end->setLayer(engine::LayerMask::NameToLayer("Throwable"));
  auto* body = end->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  // Kinematic, so the end goes where the code puts it and the rope cannot drag it; Despawn lifts
  // this for a released end.
  body->isKinematic = true;
  body->mass = _content ? _content->For(_type).colliderMass : 0.1f;
  end->AddComponent<engine::SphereCollider>(engine::Vector3::zero(), 0.01f);
  return end;
}

void RopeWebRenderer::Spawn(engine::Transform* spawnPoint, engine::Transform* targetPoint, float connectTime) {
  // Without both points nothing is built and the state stays as it was.
  if (!spawnPoint || !targetPoint) return;
  _spawnFrom = spawnPoint->position();
  transform().setPosition(_spawnFrom);
  spawn._point = &spawnPoint->gameObject();
  spawn.isAttached = true;
  target._point = &targetPoint->gameObject();
  target.isAttached = false;
  engine::GameObject* base = MakeEnd(_spawnFrom);
  engine::GameObject* tip = MakeEnd(_spawnFrom);
  _baseCollider = base;
  _targetCollider = tip;
  engine::Rope* rope = gameObject().AddComponent<engine::Rope>();
  rope->settings = _content ? _content->For(_type).ToRope() : engine::RopeSettings{};
  rope->Attach(engine::RopeEnd::A, &base->transform());
  rope->Attach(engine::RopeEnd::B, &tip->transform());
  // The rope gets its full length at once, though both ends still sit at the spawn point.
  _length = engine::Vector3::Distance(_spawnFrom, targetPoint->position());
  rope->SetLength(_length);
  rope->Rebuild();
  _state = RopeWebState::Connecting;
  _connectRoutine = StartCoroutine(Connect(this, connectTime));
}

// Both points are read again each frame, so the tip follows a moving hand and target: with
// connectTime 0.2 and elapsed 0.05 it is a quarter of the way. If the hand is gone, the flight is
// measured from the saved start.
engine::Routine RopeWebRenderer::Connect(RopeWebRenderer* self, float connectTime) {
  float elapsed = 0;
  while (elapsed < connectTime) {
    engine::Transform* point = self->target.Constraint();
    engine::GameObject* tip = self->_targetCollider.Get();
    if (tip && point) {
      engine::Transform* from = self->spawn.Constraint();
      const engine::Vector3 start = from ? from->position() : self->_spawnFrom;
      tip->transform().setPosition(engine::Vector3::Lerp(start, point->position(), elapsed / connectTime));
    }
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
  }
  // Even an instant connection waits one frame before it counts as connected.
  if (connectTime <= 0) co_await engine::NextFrame{};
  if (self->_state != RopeWebState::Connecting) co_return;
  self->target.isAttached = true;
  self->_isSetLength = false;
  self->_state = RopeWebState::Connected;
  self->Update();
}

void RopeWebRenderer::Update() {
  if (_state == RopeWebState::Destroyed) return;
  engine::Transform* a = spawn.Constraint();
  engine::Transform* b = target.Constraint();
  // Both points must exist, or neither end is moved.
  if (!a || !b) return;
  engine::GameObject* base = _baseCollider.Get();
  engine::GameObject* tip = _targetCollider.Get();
  if (spawn.isAttached && base) base->transform().setPosition(a->position());
  if (target.isAttached && tip) tip->transform().setPosition(b->position());
  if (spawn.isAttached && target.isAttached) SetLength(engine::Vector3::Distance(a->position(), b->position()));
}

void RopeWebRenderer::SetLength(float length) {
  if (!_isSetLength) return;
  _length = length;
  if (engine::Rope* rope = RopeBody()) rope->SetLength(length);
}

void RopeWebRenderer::SetTypeRuntime(WebType type) {
  _type = type;
  if (!_content) return;
  engine::Rope* rope = RopeBody();
  if (!rope) return;
  // The opacity is carried over the change of settings, so a new type does not alter how visible
  // the rope is.
  const float opacity = rope->opacity;
  rope->settings = _content->For(type).ToRope();
  rope->opacity = opacity;
}

// During the flight Connect picks the new point up on its next frame; a released web refuses it.
void RopeWebRenderer::SetTargetPoint(engine::Transform* point) {
  if (_state == RopeWebState::Destroyed || _state == RopeWebState::Despawning) return;
  target._point = point ? &point->gameObject() : nullptr;
}

void RopeWebRenderer::Despawn(bool detachSpawn, bool detachTarget) {
  // Once an end has been dropped, further calls change nothing and the fade runs on.
  if (_state == RopeWebState::Destroyed || _spawnDropped || _targetDropped) return;
  if (_state == RopeWebState::Despawning) {
    FinalDestroy();
    return;
  }
  // Connect would otherwise go on moving the tip of a released web.
  StopCoroutine(_connectRoutine);
  _state = RopeWebState::Despawning;
  SetTypeRuntime(WebType::Soft);
  engine::Rope* rope = RopeBody();
  if (rope) rope->distanceConstraintsEnabled = false;
  // SetLength does nothing while this flag is down, and Connect leaves it down, so it is raised
  // for this one call.
  _isSetLength = true;
  SetLength(kReleasedLength);
  _isSetLength = false;
  auto release = [&](WebConstraint& end, engine::Ref<engine::GameObject>& collider, engine::RopeEnd ropeEnd,
                     bool& dropped) {
    dropped = true;
    if (engine::GameObject* o = collider.Get())
      if (auto* body = o->GetComponent<engine::Rigidbody>()) {
        // Physics may now move the freed end, but without gravity, so it drifts with the rope
        // instead of falling.
        body->isKinematic = false;
        body->useGravity = false;
      }
    if (rope) rope->Detach(ropeEnd);
    end._point = nullptr;
    end.isAttached = false;
  };
  if (detachSpawn) release(spawn, _baseCollider, engine::RopeEnd::A, _spawnDropped);
  if (detachTarget) release(target, _targetCollider, engine::RopeEnd::B, _targetDropped);
  _despawnRoutine = StartCoroutine(Fade(this, _content ? _content->despawnDuration : 3.4f));
}

engine::Routine RopeWebRenderer::Fade(RopeWebRenderer* self, float duration) {
  float elapsed = 0;
  while (elapsed < duration) {
    // Over 3.4 seconds the opacity is 0.75 after 0.85; a duration of 0 skips the loop and destroys
    // the web directly.
    if (engine::Rope* rope = self->RopeBody()) rope->opacity = 1 - elapsed / duration;
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
  }
  self->FinalDestroy();
}

void RopeWebRenderer::FinalDestroy() {
  if (_state == RopeWebState::Destroyed) return;
  // Set before the teardown, so a repeated call returns at the top. StopAllCoroutines also covers
  // Fade, which may be the caller and has nothing left to do after this.
  _state = RopeWebState::Destroyed;
  spawn = {};
  target = {};
  StopAllCoroutines();
  if (engine::Rope* rope = RopeBody()) rope->opacity = 0;
  gameObject().engine().Destroy(&gameObject());
}

// Covers an object destroyed from elsewhere: Update, Despawn and SetTargetPoint then return at
// once.
void RopeWebRenderer::OnDestroy() { _state = RopeWebState::Destroyed; }

}  // namespace game
