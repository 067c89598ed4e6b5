/*
 * Drives a scale animation with a routine that turns elapsed time into progress and writes the
 * resulting scale to its targets. StartScaling launches Loop, and a pass that ends raises
 * finishAction, whose first listener clears the running state. _running blocks a second loop,
 * while _routine is kept for stopping the current one.
 */
#include "game/foundation/screens/UIScalableObject.h"

#include "engine/core/Time.h"

namespace game {

void UIScalableObject::Awake() {
  // Added first, so a stopEvent listener finds the loop cleared and can call StartScaling again.
  finishAction.Add([this] { StopScaling(); }, GetAliveFlag());
  finishAction.Add([this] { stopEvent.Raise(); }, GetAliveFlag());
}

void UIScalableObject::OnEnable() {
  if (playOnAwake) StartScaling();
}

void UIScalableObject::OnDisable() {
  // The engine has stopped the loop with the object; forget it so activation restarts it.
  _running = false;
  _routine = {};
}

void UIScalableObject::StartScaling(float duration) {
  animationLength = duration;
  StartScaling();
}

void UIScalableObject::StartScaling() {
  if (_running || !isActiveAndEnabled()) return;
  _running = true;
  engine::RoutineHandle h = StartCoroutine(Loop(this, animationLength));
  // A loop with length 0 can finish inside StartCoroutine; StopScaling has then cleared _running,
  // and the old handle must not be stored.
  if (_running) _routine = h;
}

void UIScalableObject::StopScaling() {
  if (_routine.IsValid()) StopCoroutine(_routine);
  _routine = {};
  _running = false;
}

engine::Vector3 UIScalableObject::ScaleAt(float d) const {
  engine::Vector3 s = engine::Vector3::Lerp(startScale, finalScale, d);
  // The curve is added on top of the lerp: scales 1 to 2 at d 0.5 with seed 0.5 and curve value 1
  // give 1.5 + 0.5 = 2.
  if (type == MoveType::Curve && curve) s = s + curveSeed * curve->GetValue(curve->loopLength * d);
  return s;
}

void UIScalableObject::Apply(float d) {
  const engine::Vector3 s = ScaleAt(d);
  if (objectsForScale.empty()) {
    transform().setLocalScale(s);
    return;
  }
  for (const auto& obj : objectsForScale)
    if (engine::GameObject* g = obj.Get()) g->transform().setLocalScale(s);
}

// length is fixed when the loop starts, so a later change of animationLength waits for the next
// start, while loop and loopType are read at the turning points.
engine::Routine UIScalableObject::Loop(UIScalableObject* self, float length) {
  if (!(length > 0)) {
    self->Apply(1.0f);
    self->finishAction.Raise();
    co_return;
  }
  float t = 0.0f;
  bool forward = true;
  while (true) {
    self->Apply(t / length);
    co_await engine::NextFrame{};
    const float dt = engine::Time::deltaTime();
    if (forward) {
      t += dt;
      if (t >= length) {
        // The overshoot is dropped: with length 1, t 0.95 and a 0.1 second frame, t becomes 1, and
        // PingPong turns back from there.
        t = length;
        if (!self->loop) {
          self->Apply(1.0f);
          self->finishAction.Raise();
          co_return;
        }
        if (self->loopType == LoopType::Repeat) {
          t = 0.0f;
        } else {
          forward = false;
        }
      }
    } else {
      t -= dt;
      if (t <= 0.0f) {
        t = 0.0f;
        if (!self->loop) {
          self->Apply(0.0f);
          self->finishAction.Raise();
          co_return;
        }
        forward = true;
      }
    }
  }
}

}  // namespace game
