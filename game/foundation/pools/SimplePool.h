#pragma once
// A small per-scene pool of copies of one object template, handed out as their T component.
// `pool` is the list of free objects (see Pool and UiPool for what joins it).
//
// Rules:
// - Configure it before its object is active: its Awake makes countInstancedObjectsOnStart
//   copies when initOnStart is set, deactivates them and lists them as free.
// - Spawn drops list entries whose objects were destroyed, takes the first entry (in list
//   order) whose object is not active in the hierarchy out of the list, or makes a new copy
//   when there is none, and activates it. nullptr only when no copy can be made.
// - Despawn deactivates the object and lists it unless it is listed already; a null or
//   destroyed object only drops the destroyed entries.
// - Reset and ClearScene despawn every listed object that is active in the hierarchy.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/foundation/utility/TypeName.h"

namespace game {

template <class T>
class SimplePool : public engine::Component {
 public:
  SimplePool() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  std::string templateName;  // the object template whose copies are pooled
  bool initOnStart = false;
  int countInstancedObjectsOnStart = 0;
  std::vector<engine::Ref<T>> pool;

  void Awake() override {
    if (!initOnStart) return;
    for (int i = 0; i < countInstancedObjectsOnStart; ++i) {
      T* o = Instantiate();
      if (!o) break;
      o->gameObject().SetActive(false);
      List(o);
    }
  }

  virtual T* Instantiate() = 0;
  virtual T* Spawn(const engine::Vector3& position, const engine::Quaternion& rotation) {
    T* o = Spawn();
    if (o) o->transform().SetPositionAndRotation(position, rotation);
    return o;
  }
  virtual T* Spawn() {
    DropDestroyed();
    auto it = std::find_if(pool.begin(), pool.end(),
                           [](const engine::Ref<T>& r) { return !r->gameObject().activeInHierarchy(); });
    T* o = nullptr;
    if (it != pool.end()) {
      o = it->Get();
      pool.erase(it);
    } else {
      o = Instantiate();
    }
    if (o) o->gameObject().SetActive(true);
    return o;
  }
  virtual void Despawn(engine::Ref<T> o) {
    if (!o.IsUsable()) {
      DropDestroyed();
      return;
    }
    o->gameObject().SetActive(false);
    List(o.Get());
  }
  virtual void Reset() { DespawnActive(); }

  // Listed objects that are active in the hierarchy.
  std::vector<T*> Active() const {
    std::vector<T*> out;
    for (const auto& r : pool)
      if (r.IsUsable() && r->gameObject().activeInHierarchy()) out.push_back(r.Get());
    return out;
  }
  void ClearScene() { DespawnActive(); }

 protected:
  // A copy of the template under `parent` (the scene root when null), its T component.
  T* CopyTemplate(engine::Transform* parent) {
    if (templateName.empty()) {
      engine::Debug::LogError(gameObject().name() + ": the pool has no template");
      return nullptr;
    }
    engine::GameObject* copy = engine::TemplateRegistry::Of(gameObject().engine()).Instantiate(templateName, parent);
    if (!copy) return nullptr;
    if (T* t = copy->GetComponent<T>()) return t;
    engine::Debug::LogError(gameObject().name() + ": template \"" + templateName + "\" has no " + FullTypeName<T>());
    copy->engine().Destroy(copy);
    return nullptr;
  }
  void List(T* o) {
    if (std::none_of(pool.begin(), pool.end(), [o](const engine::Ref<T>& r) { return r.Get() == o; }))
      pool.emplace_back(o);
  }
  void DropDestroyed() {
    std::erase_if(pool, [](const engine::Ref<T>& r) { return !r.IsUsable(); });
  }

 private:
  void DespawnActive() {
    for (T* o : Active()) Despawn(o);
  }
};

}  // namespace game
