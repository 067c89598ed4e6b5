#pragma once
// Base of every behaviour attached to a game object.
//
// Hook order per component: Awake -> OnEnable -> Start -> {FixedUpdate per physics step,
// Update, LateUpdate per frame} -> OnDisable -> OnDestroy.
// - Awake and OnEnable run inside AddComponent / Instantiate / the activating SetActive,
//   when the object is active in the hierarchy (Awake even if the component is disabled).
// - Start runs once, before the component's first FixedUpdate, Update or LateUpdate.
//   A component added during a pass does not join that pass.
// - Disabling (setEnabled(false) or deactivating the object) runs OnDisable and stops the
//   component's routines silently. Start still runs only once.
// - OnDestroy runs in the frame's deferred-destruction phase, only if Awake ran.
// - Exceptions escaping a hook are logged as errors; the frame goes on.

#include <string>

#include "engine/core/Object.h"
#include "engine/routine/RoutineHost.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object, public RoutineHost {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  const std::string& GetName() const override;

  bool enabled() const { return _enabled; }
  void setEnabled(bool value);
  // Enabled, its object active in the hierarchy, and not being destroyed.
  bool isActiveAndEnabled() const;
  bool CanRunRoutines() const override { return isActiveAndEnabled(); }

  template <class T>
  T* GetComponent() const;

  // Hooks. Override what you need.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  virtual void OnCollisionEnter(const Collision& collision) {}
  // The IK pass hook (see AnimatorModule). This base version only notes that the component
  // has none, so the pass stops calling it; an override never calls it.
  virtual void OnAnimatorIK(int /*layerIndex*/) { _noAnimatorIK = true; }

  // Which per-frame passes this component takes part in; the default is all of them.
  // A component that overrides none of FixedUpdate/Update/LateUpdate may clear these
  // to keep the passes short. Set them in the constructor: the engine reads them when the
  // component is attached (one cleared later still leaves its pass; one set later joins none).
  bool wantsFixedUpdate = true;
  bool wantsUpdate = true;
  bool wantsLateUpdate = true;

  bool HasStarted() const { return _started; }
  bool HasAwoken() const { return _awoken; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class AnimatorModule;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _live = false;  // OnEnable ran and OnDisable did not yet
  bool _startQueued = false;
  bool _noAnimatorIK = false;  // reached the base OnAnimatorIK
};

}  // namespace engine
