#pragma once
// Base of the scene managers: `class PoolsManager : public Singletone<PoolsManager>`.
//
// Instance() returns the cached manager; when there is none, or it was destroyed, or it
// belongs to an engine that is no longer current, it looks up the first component of type
// T on an active object of the current engine and caches that (possibly nullptr). It never
// creates one: callers that may run before the manager exists test for nullptr. Whether a
// manager survives scene loads is its own choice.

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace game {

template <class T>
class Singletone : public engine::Component {
 public:
  static T* Instance() {
    engine::Engine* current = engine::Engine::Current();
    T* cached = _instance.Get();
    if (cached && &cached->gameObject().engine() == current) return cached;
    _instance = current ? current->template FindObjectOfType<T>() : nullptr;
    return _instance.Get();
  }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace game
