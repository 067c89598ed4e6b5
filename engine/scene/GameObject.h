#pragma once
// A named object of the scene with a layer, a tag, an active flag, a transform and
// components.
//
// Rules:
// - Active self versus active in hierarchy (self and every parent active). Deactivating a
//   parent disables the whole subtree for hooks, routines, contacts and queries.
// - Destroy is deferred to the frame's deferred-destruction phase; see Object.h.
//   Children are finalised before their parent.
// - Objects marked to survive scene loads (DontDestroyOnLoad, applied to the root) are
//   kept when a scene is replaced.
// - GetComponent<T> matches T and its subclasses; GetExactComponent<T> matches T only.
//   GetComponent remembers its answer per type (found or not) until the object's component
//   list changes (a component added, marked for destruction or freed), so a caller asking
//   every frame pays for the search once.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Engine;

class GameObject : public Object {
 public:
  GameObject(Engine& engine, std::string name);
  ~GameObject() override;

  // Creates an empty active object at the scene root of the active scene.
  static GameObject* Create(const std::string& name = "GameObject");
  // Creates it inactive (no Awake until its first activation), optionally under a parent.
  static GameObject* CreateInactive(const std::string& name, Transform* parent = nullptr);

  const std::string& GetName() const override { return _name; }
  const std::string& name() const { return _name; }
  void setName(std::string n);
  int layer() const { return _layer; }
  void setLayer(int layer);
  const std::string& tag() const { return _tag; }
  void setTag(std::string t) { _tag = std::move(t); }
  bool CompareTag(const std::string& t) const { return _tag == t; }

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool value);

  // Scene this object belongs to (its root's scene); kDontDestroyScene when it survives.
  int sceneHandle() const;

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    using Plain = std::remove_const_t<T>;
    const std::type_info* key = &typeid(Plain);
    for (const ComponentLookup& known : _lookups)
      if (known.type == key) return static_cast<Plain*>(known.found);
    Plain* found = nullptr;
    for (auto& c : _components)
      if (!c->IsPendingDestroy())
        if ((found = dynamic_cast<Plain*>(c.get()))) break;
    _lookups.push_back({key, found});
    return found;
  }
  template <class T>
  T* GetExactComponent() const {
    for (auto& c : _components)
      if (!c->IsPendingDestroy() && typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (!c->IsPendingDestroy())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  // This object first, then its children depth first in order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* ch : _transform.children())
      if (T* t = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  // This object first, then up the parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->parent())
      if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
  }
  template <class T>
  T* GetOrAddComponent() {
    if (T* t = GetComponent<T>()) return t;
    return AddComponent<T>();
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  // Counts the changes of the component list (added, marked for destruction, freed), so a
  // list kept from it knows when to be made again.
  std::uint64_t componentsVersion() const { return _componentsVersion; }

  Engine& engine() const { return *_engine; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  void Attach(std::unique_ptr<Component> c);
  void OnParentChanged(bool wasActiveInHierarchy);
  void RefreshActive();  // recompute activeInHierarchy down the subtree, firing hooks
  // Brings a component into the enabled-and-active state (Awake once, OnEnable, queued Start).
  static void ActivateComponent(Engine& engine, Component* c);
  // Takes it out (routines stopped, OnDisable).
  static void DeactivateComponent(Component* c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    for (auto& c : _components)
      if (!c->IsPendingDestroy())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : _transform.children()) ch->gameObject().CollectInChildren<T>(out, includeInactive);
  }

  // A remembered GetComponent answer: the type asked for and the component found as that type
  // (nullptr: none).
  struct ComponentLookup {
    const std::type_info* type;
    void* found;
  };
  // Forgets the remembered answers (keeping the list's storage) when the component list changes.
  void ComponentsChanged() {
    _lookups.clear();
    ++_componentsVersion;
  }

  Engine* _engine;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  int _scene = 0;
  Transform _transform;
  std::vector<std::unique_ptr<Component>> _components;
  mutable std::vector<ComponentLookup> _lookups;
  std::uint64_t _componentsVersion = 0;
};

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

}  // namespace engine
