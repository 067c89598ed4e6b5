#pragma once
// The engine instance: objects, the frame, time, routines, scenes, modules and the log.
// One engine is current at a time; the static facades (Time, Debug, Random, scene lookup)
// reach it. Constructing an engine makes it current; destroying it clears that.
//
// The frame, in order:
//   0 clock       read the clock; unscaled delta capped at 1/3 s; scaled = unscaled x scale
//   1 input       modules' OnInput, then work posted to the main thread (in posting order)
//   2 start       Start of components created or enabled since the last start point
//                 (also before each fixed step and before LateUpdate)
//   3 fixed steps as many fixed steps of scaled time as have accumulated (integer
//                 microseconds, so the count is exact); each: FixedUpdate, value watches,
//                 routines waiting for the physics step, the physics step and contacts
//   4 Update      then per-frame value watches
//   5 routines    next frame, seconds, real seconds, conditions, async operations
//   6 animators
//   7 LateUpdate
//   8 tweens
//   9 draw
//  10 end of frame routines
//  11 deferred destruction, then a finished scene load swaps scenes
//  12 flush      saved data written
// Passes iterate in creation order over a snapshot: what is created during a pass joins
// the next one; destruction is deferred to phase 11.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"

namespace engine {

// Declared only: include the header of what you use (engine/core/Log.h,
// engine/routine/RoutineScheduler.h, engine/scene/GameObject.h, engine/scene/SceneManager.h),
// so a change to one of them does not rebuild everything that reaches the engine.
class Component;
class GameObject;
class Log;
class RoutineScheduler;
class SceneManager;
class Transform;

namespace detail {
// A number of its own for each module type asked for (from 0, in the order first asked), so
// the engine keeps its modules' lookups in a list indexed by type.
std::size_t NewModuleSlot();
template <class M>
std::size_t ModuleSlot() {
  static const std::size_t slot = NewModuleSlot();
  return slot;
}
// The same for each component type searched for (FindObjectOfType and friends).
std::size_t NewKindSlot();
template <class T>
std::size_t KindSlot() {
  static const std::size_t slot = NewKindSlot();
  return slot;
}
}  // namespace detail

class Engine {
 public:
  explicit Engine(std::unique_ptr<IClock> clock = std::make_unique<RealClock>(), std::uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* Current();
  void MakeCurrent();

  // Runs one frame.
  void Frame();
  // Called at each phase boundary with the phase name (tests trace the order).
  std::function<void(std::string_view)> phaseTrace;

  TimeState& TimeData() { return _time; }
  const TimeState& TimeData() const { return _time; }
  IClock& Clock() { return *_clock; }
  Log& GetLog() { return *_log; }
  RoutineScheduler& Routines() { return *_routines; }
  RandomSource& Random() { return _random; }
  SceneManager& Scenes() { return *_scenes; }

  // Work from other threads or platform callbacks, run on the main thread in phase 1.
  void Post(std::function<void()> work);

  // Objects.
  GameObject* CreateGameObject(const std::string& name, bool active = true, Transform* parent = nullptr);
  // Deferred; destroying a pending object again does nothing.
  void Destroy(GameObject* obj);
  void Destroy(Component* comp);
  // Marks the object's root to survive scene loads.
  void DontDestroyOnLoad(GameObject* obj);
  void MoveToActiveScene(GameObject* obj);
  const std::vector<std::unique_ptr<GameObject>>& AllObjects() const { return _objects; }

  // Lookups skip objects pending destruction.
  // First active object with exactly this name.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  // First component of type T (or a subclass) on an active object, in creation order.
  // The searches of a type walk only the components of that type: from the first search
  // for T on, the engine keeps the list of every T made (see Kind), so a search costs the
  // number of Ts, not of all components, and a search for a type nobody made costs nothing.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (Component* c : Kind<T>())
      if (Usable(c, includeInactive)) return dynamic_cast<T*>(c);
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Component* c : Kind<T>())
      if (Usable(c, includeInactive)) out.push_back(dynamic_cast<T*>(c));
    return out;
  }
  // The same search as FindObjectsOfType, kept until the object tree changes (see
  // TreeVersion), so a per-frame caller pays for a search only after a change. The list is
  // valid until the next change of the tree.
  template <class T>
  const std::vector<T*>& ObjectsOfType(bool includeInactive = false) const {
    for (auto& cache : _typeCaches) {
      if (cache->includeInactive != includeInactive || cache->Type() != typeid(T)) continue;
      auto& typed = static_cast<TypeCache<T>&>(*cache);
      if (typed.version != _treeVersion) {
        typed.items.clear();
        for (Component* c : Kind<T>())
          if (Usable(c, includeInactive)) typed.items.push_back(dynamic_cast<T*>(c));
        typed.version = _treeVersion;
      }
      return typed.items;
    }
    auto made = std::make_unique<TypeCache<T>>();
    made->includeInactive = includeInactive;
    made->items = FindObjectsOfType<T>(includeInactive);
    made->version = _treeVersion;
    _typeCaches.push_back(std::move(made));
    return static_cast<TypeCache<T>&>(*_typeCaches.back()).items;
  }
  // Counts every change of the object tree that a search can see: an object or component
  // made, destroyed or marked for destruction, activated or deactivated, enabled or
  // disabled, re-parented, re-ordered among its siblings or renamed.
  std::uint64_t TreeVersion() const { return _treeVersion; }
  // Counts the objects and components destroyed (their alive flags turned false) so far: a
  // holder of alive flags need look at them only after it moved.
  std::uint64_t DeathCount() const { return _deaths; }
  void TreeChanged() { ++_treeVersion; }
  // Counts the changes of any object's layer (queries that keep layers read them afresh after one).
  std::uint64_t LayerVersion() const { return _layerVersion; }
  void LayerChanged() { ++_layerVersion; }
  // A fresh stamp for a transform whose local pose or parent changed: stamps only grow, so
  // the largest stamp up a transform's chain moves whenever anything that places it moves.
  std::uint64_t NextPoseStamp() { return ++_poseClock; }
  // Exact dynamic type only (a subclass does not match).
  template <class T>
  T* FindObjectOfExactType(bool includeInactive = false) const {
    for (Component* c : Kind<T>())
      if (Usable(c, includeInactive) && DynamicType(c) == typeid(T)) return static_cast<T*>(c);
    return nullptr;
  }

  // Modules.
  template <class M>
  M* AddModule(std::unique_ptr<M> module) {
    M* raw = module.get();
    _modules.push_back(std::move(module));
    for (ModuleLookup& known : _moduleLookups) known.asked = false;
    return raw;
  }
  // The first module that is an M (or a subclass), nullptr when none. The answer is kept per
  // type until a module is added, so the facades that reach a module on every call (physics,
  // animation, reactive values, tweens) pay one indexed read, not a search.
  template <class M>
  M* GetModule() const {
    const std::size_t slot = detail::ModuleSlot<M>();
    if (slot < _moduleLookups.size() && _moduleLookups[slot].asked) return static_cast<M*>(_moduleLookups[slot].found);
    M* found = nullptr;
    for (auto& m : _modules)
      if ((found = dynamic_cast<M*>(m.get()))) break;
    if (slot >= _moduleLookups.size()) _moduleLookups.resize(slot + 1);
    _moduleLookups[slot] = {true, found};
    return found;
  }

  // The folder content files are read from (engine/core/ContentRoot.h resolves it at start);
  // empty: the source tree's content folder.
  void SetContentRoot(std::string folder) { _contentRoot = std::move(folder); }
  const std::string& ContentRoot() const { return _contentRoot; }

  void Quit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }

  // Runs the deferred-destruction phase now (tests, shutdown).
  void ProcessDestroyQueue();

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  // Alive, not pending destruction, and (unless includeInactive) active in the hierarchy.
  static bool Usable(const Component* c, bool includeInactive);
  static const std::type_info& DynamicType(const Component* c);
  void Trace(std::string_view phase) {
    if (phaseTrace) phaseTrace(phase);
  }
  void ForEachModule(void (EngineModule::*hook)());
  void RunStartPoint();
  template <class F>
  void ComponentPass(const std::vector<Component*>& members, bool Component::*wants, F hook);
  void RunFixedSteps();
  void RunPosted();
  void FinalizeObject(GameObject* obj);
  void FinalizeComponent(Component* c);
  void FreeDead();
  void MarkPendingSubtree(GameObject* obj);

  // Called by GameObject and Component.
  void RegisterComponent(Component* c);
  void QueueStart(Component* c);

  // Every component that is a T (or a subclass), dead ones until they are freed, in creation
  // order: filled by one walk at the first search for T, then kept by RegisterComponent
  // (one type test per kept kind for each component made) and FreeDead.
  struct KindList {
    bool kept = false;
    bool (*is)(const Component*) = nullptr;
    std::vector<Component*> items;
  };
  template <class T>
  const std::vector<Component*>& Kind() const {
    const std::size_t slot = detail::KindSlot<T>();
    if (slot >= _kinds.size()) _kinds.resize(slot + 1);
    KindList& kind = _kinds[slot];
    if (!kind.kept) {
      kind.kept = true;
      kind.is = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
      for (Component* c : _components)
        if (kind.is(c)) kind.items.push_back(c);
      _keptKinds.push_back(slot);
    }
    return kind.items;
  }

  struct TypeCacheBase {
    virtual ~TypeCacheBase() = default;
    virtual const std::type_info& Type() const = 0;
    bool includeInactive = false;
    std::uint64_t version = 0;
  };
  template <class T>
  struct TypeCache : TypeCacheBase {
    const std::type_info& Type() const override { return typeid(T); }
    std::vector<T*> items;
  };

  std::uint64_t _treeVersion = 0;
  std::uint64_t _layerVersion = 0;
  std::uint64_t _poseClock = 0;
  mutable std::vector<std::unique_ptr<TypeCacheBase>> _typeCaches;
  mutable std::vector<KindList> _kinds;        // by detail::KindSlot
  mutable std::vector<std::size_t> _keptKinds;  // the slots of _kinds being kept
  std::unique_ptr<IClock> _clock;
  double _lastClock = 0;
  double _startClock = 0;
  long long _accumulatorUs = 0;
  TimeState _time;
  std::unique_ptr<Log> _log;
  std::unique_ptr<RoutineScheduler> _routines;
  RandomSource _random;
  std::unique_ptr<SceneManager> _scenes;
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Component*> _components;
  // The members of each per-frame pass (the components that want it when attached), in
  // creation order: a pass walks only these, not every component of every object.
  std::vector<Component*> _fixedUpdatePass;
  std::vector<Component*> _updatePass;
  std::vector<Component*> _lateUpdatePass;
  std::vector<Component*> _startQueue;
  std::vector<GameObject*> _destroyObjects;
  std::vector<Component*> _destroyComponents;
  std::vector<std::unique_ptr<EngineModule>> _modules;
  struct ModuleLookup {
    bool asked = false;
    void* found = nullptr;  // the module as the type asked for
  };
  mutable std::vector<ModuleLookup> _moduleLookups;  // by detail::ModuleSlot
  std::mutex _postMutex;
  std::vector<std::function<void()>> _posted;
  std::string _contentRoot;
  bool _hasDead = false;
  std::uint64_t _deaths = 0;
  bool _quitRequested = false;
  Engine* _previous = nullptr;
};

}  // namespace engine
