#pragma once
// A part of the engine that takes part in the frame (input, physics, animation, tweens,
// drawing, the prefs flush). Modules are called in the order they were added.

namespace engine {

class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void OnInput() {}             // phase 1: platform events, UI pointer dispatch
  virtual void OnFixedStepWatch() {}    // in each fixed step, after FixedUpdate
  virtual void OnPhysicsStep() {}       // in each fixed step: the step, then contact callbacks
  virtual void OnAfterUpdate() {}       // after the Update pass: per-frame value watches
  virtual void OnAnimate() {}           // phase 6: animators and their events
  virtual void OnTweens() {}            // phase 8
  virtual void OnDraw() {}              // phase 9 (desktop and screenshots only)
  virtual void OnFlush() {}             // phase 12: saved data written
  virtual void OnSceneUnloading() {}    // a single-mode load is about to replace the scene
  virtual void OnShutdown() {}          // the engine is being torn down
};

}  // namespace engine
