/*
 * Drives the game frame by frame and owns the objects in it. Frame reads the clock, then runs
 * modules, fixed steps, start points, component passes and routines in a set order. Creation takes
 * effect at once, while destruction goes in stages: Destroy marks and queues, ProcessDestroyQueue
 * runs the last hooks and marks dead, and FreeDead drops the pointers and then the memory. Changes
 * to the tree raise a version number that the cached searches compare with their own.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
Engine* g_current = nullptr;

// The component is read again after its hook has thrown. That works because destruction is
// deferred: a component that destroys itself in the hook stays allocated until FreeDead.
template <class F>
void Guarded(const Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& ex) {
    Debug::LogError(std::string("Exception in ") + hook + " of " + c->GetName() + ": " + ex.what());
  } catch (...) {
    Debug::LogError(std::string("Exception in ") + hook + " of " + c->GetName());
  }
}
}  // namespace

// The counter is atomic, so two threads asking for the first time get different numbers.
std::size_t detail::NewModuleSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1);
}

std::size_t detail::NewKindSlot() {
  static std::atomic<std::size_t> next{0};
  return next.fetch_add(1);
}

// _time is declared before _routines in the class, so it is already built when the scheduler takes
// it.
Engine::Engine(std::unique_ptr<IClock> clock, std::uint64_t seed)
    : _clock(clock ? std::move(clock) : std::make_unique<RealClock>()), _log(std::make_unique<Log>()),
      _routines(std::make_unique<RoutineScheduler>(_time)),
      _random(seed) {
  // Must be read before MakeCurrent, which overwrites g_current.
  _previous = g_current;
  MakeCurrent();
  _scenes = std::make_unique<SceneManager>(*this);
  _startClock = _lastClock = _clock->Now();
}

Engine::~Engine() {
  Engine* before = g_current;
  MakeCurrent();  // hooks run during teardown reach this engine
  ForEachModule(&EngineModule::OnShutdown);
  // Only roots need destroying here, since each one marks and later finalizes its whole subtree.
  for (auto& obj : _objects)
    if (obj->transform().parent() == nullptr) Destroy(obj.get());
  ProcessDestroyQueue();
  _routines->StopEverything();
  // Objects go before modules, so a component's destructor can still look up a module.
  _objects.clear();
  _moduleLookups.clear();
  _modules.clear();
  // Cleared again because a GetModule call made while the modules were being destroyed would have
  // filled the list anew.
  _moduleLookups.clear();
  g_current = (before == this) ? _previous : before;
  if (g_current == this) g_current = nullptr;
  Debug::SetCurrentLog(g_current ? g_current->_log.get() : nullptr);
}

Engine* Engine::Current() { return g_current; }

bool Engine::Usable(const Component* c, bool includeInactive) {
  return c && c->IsAlive() && !c->IsPendingDestroy() && (includeInactive || c->gameObject().activeInHierarchy());
}

const std::type_info& Engine::DynamicType(const Component* c) { return typeid(*c); }

// Modules may be added from inside a hook (a layer added on first use): index the list
// afresh each time, and let a module added now take part from the next hook on.
void Engine::ForEachModule(void (EngineModule::*hook)()) {
  const std::size_t n = _modules.size();
  for (std::size_t i = 0; i < n && i < _modules.size(); ++i) (_modules[i].get()->*hook)();
}

void Engine::MakeCurrent() {
  g_current = this;
  Debug::SetCurrentLog(_log.get());
}

void Engine::Post(std::function<void()> work) {
  std::lock_guard lock(_postMutex);
  _posted.push_back(std::move(work));
}

void Engine::RunPosted() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(_postMutex);
    // The list is taken under the lock but run without it. Work that posts more work therefore
    // does not deadlock on the mutex, and what it posts waits for the next frame.
    work.swap(_posted);
  }
  for (auto& w : work) {
    try {
      w();
    } catch (const std::exception& ex) {
      Debug::LogError(std::string("Exception in posted work: ") + ex.what());
    }
  }
}

// ---- objects ---------------------------------------------------------------------------

GameObject* Engine::CreateGameObject(const std::string& name, bool active, Transform* parent) {
  auto obj = std::make_unique<GameObject>(*this, name);
  GameObject* raw = obj.get();
  raw->_scene = _scenes->GetActiveScene().handle;
  raw->_activeSelf = active;
  raw->_activeInHierarchy = active;
  _objects.push_back(std::move(obj));
  ++_treeVersion;
  if (parent) {
    raw->_activeInHierarchy = false;  // computed by the re-parent below
    raw->_transform._parent = parent;
    parent->_children.push_back(&raw->_transform);
    // An object made with active true under an inactive parent ends with _activeSelf true and
    // _activeInHierarchy false.
    raw->_activeInHierarchy = active && parent->gameObject().activeInHierarchy();
  }
  return raw;
}

void Engine::RegisterComponent(Component* c) {
  _components.push_back(c);
  // The wants flags decide membership here, at registration. Turning one on later does not add the
  // component to a pass, while turning one off is honoured, because ComponentPass tests it again.
  if (c->wantsFixedUpdate) _fixedUpdatePass.push_back(c);
  if (c->wantsUpdate) _updatePass.push_back(c);
  if (c->wantsLateUpdate) _lateUpdatePass.push_back(c);
  for (std::size_t slot : _keptKinds)
    if (_kinds[slot].is(c)) _kinds[slot].items.push_back(c);
  ++_treeVersion;
}

void Engine::QueueStart(Component* c) {
  // Keeps a component in the queue once, however often it is enabled before the next start point.
  // RunStartPoint resets the flag.
  if (c->_startQueued) return;
  c->_startQueued = true;
  _startQueue.push_back(c);
}

// Marks every descendant at once, so lookups skip them for the rest of the frame. Only the top
// object is queued, as FinalizeObject walks down to the children itself.
void Engine::MarkPendingSubtree(GameObject* obj) {
  ++_treeVersion;
  obj->MarkPendingDestroy();
  obj->ComponentsChanged();
  for (auto& c : obj->_components) {
    c->MarkPendingDestroy();
    c->StopAllCoroutines();
  }
  for (Transform* ch : obj->_transform.children()) MarkPendingSubtree(&ch->gameObject());
}

void Engine::Destroy(GameObject* obj) {
  if (!obj || obj->IsPendingDestroy() || !obj->IsAlive()) return;
  MarkPendingSubtree(obj);
  _destroyObjects.push_back(obj);
}

void Engine::Destroy(Component* comp) {
  if (!comp || comp->IsPendingDestroy() || !comp->IsAlive()) return;
  comp->MarkPendingDestroy();
  if (comp->_gameObject) comp->_gameObject->ComponentsChanged();
  comp->StopAllCoroutines();
  _destroyComponents.push_back(comp);
  ++_treeVersion;
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // Only the root's _scene changes; descendants keep the value they had.
  obj->transform().root().gameObject()._scene = kDontDestroyScene;
}

void Engine::MoveToActiveScene(GameObject* obj) {
  if (!obj) return;
  obj->transform().root().gameObject()._scene = _scenes->GetActiveScene().handle;
}

void Engine::FinalizeComponent(Component* c) {
  if (!c->IsAlive()) return;
  if (c->_live) {
    // Cleared before the hook, so a nested call cannot run OnDisable twice.
    c->_live = false;
    Guarded(c, "OnDisable", [c] { c->OnDisable(); });
  }
  // Destroy has already stopped the routines, but OnDisable or other code run since then may have
  // started new ones.
  c->StopAllCoroutines();
  if (c->_awoken) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
  // Marked dead only after OnDestroy, so the hook still sees its component as alive.
  c->MarkDead();
  _hasDead = true;
  ++_deaths;
  ++_treeVersion;
}

void Engine::FinalizeObject(GameObject* obj) {
  if (!obj->IsAlive()) return;
  // A copy, so a hook that changes the child list does not disturb this walk.
  auto children = obj->_transform.children();
  for (Transform* ch : children) FinalizeObject(&ch->gameObject());  // children before the parent
  for (auto& c : obj->_components) FinalizeComponent(c.get());
  obj->MarkDead();
  _hasDead = true;
  ++_deaths;
}

void Engine::ProcessDestroyQueue() {
  // Hooks may destroy more objects, so this repeats until both queues are empty. Each queue is
  // moved out first, which lets a Destroy call inside a hook append without touching the list
  // being walked. Memory is freed once, after the loop, so the pointers in these lists stay valid
  // throughout.
  while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
    auto comps = std::move(_destroyComponents);
    _destroyComponents.clear();
    for (Component* c : comps) FinalizeComponent(c);
    auto objs = std::move(_destroyObjects);
    _destroyObjects.clear();
    for (GameObject* o : objs) {
      // An object queued by itself may since have been finalized as part of another queued
      // object's subtree.
      if (!o->IsAlive()) continue;
      Transform* parent = o->_transform.parent();
      FinalizeObject(o);
      if (parent && parent->gameObject().IsAlive()) parent->RemoveChild(&o->_transform);
      o->_transform._parent = nullptr;
      o->_transform.Touch();
    }
  }
  FreeDead();
}

void Engine::FreeDead() {
  if (!_hasDead) return;
  _hasDead = false;
  const auto dead = [](Component* c) { return !c->IsAlive(); };
  // The raw pointers must leave every list before the owners are erased below, because the test
  // reads the component itself.
  std::erase_if(_components, dead);
  std::erase_if(_fixedUpdatePass, dead);
  std::erase_if(_updatePass, dead);
  std::erase_if(_lateUpdatePass, dead);
  std::erase_if(_startQueue, dead);
  for (std::size_t slot : _keptKinds) std::erase_if(_kinds[slot].items, dead);
  for (auto& obj : _objects) {
    // Dead objects are skipped because they are erased whole, components included, at the end.
    if (!obj->IsAlive()) continue;
    if (std::erase_if(obj->_components, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); }) > 0)
      obj->ComponentsChanged();
  }
  std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

GameObject* Engine::Find(std::string_view name) const {
  for (auto& o : _objects)
    if (o->IsAlive() && !o->IsPendingDestroy() && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (auto& o : _objects)
    if (o->IsAlive() && !o->IsPendingDestroy() && o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : _objects)
    if (o->IsAlive() && !o->IsPendingDestroy() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

// ---- the frame -------------------------------------------------------------------------

void Engine::RunStartPoint() {
  // Components queued while Start runs are started at this same point.
  for (std::size_t i = 0; i < _startQueue.size(); ++i) {
    Component* c = _startQueue[i];
    c->_startQueued = false;
    // A disabled component is dropped here, not kept waiting. With its queued flag cleared,
    // QueueStart can take it again.
    if (!c->IsAlive() || c->IsPendingDestroy() || c->_started || !c->isActiveAndEnabled()) continue;
    // Set before the call, so Start runs once even if it throws or queues the component again.
    c->_started = true;
    Guarded(c, "Start", [c] { c->Start(); });
  }
  _startQueue.clear();
}

// A component that is not live (never enabled, disabled, or finalized: dead implies not live)
// is skipped before anything outside it is read.
// The members lie apart on the heap and the pass waits on memory, not work: each member is
// fetched a few turns before it is read, and its object a little later, once the member's
// own line has arrived. (A fetch only warms the cache; it changes nothing.)
template <class F>
void Engine::ComponentPass(const std::vector<Component*>& members, bool Component::*wants, F hook) {
  constexpr std::size_t kFetchMember = 8, kFetchObject = 4;
  const std::size_t n = members.size();
  for (std::size_t i = 0; i < n && i < members.size(); ++i) {
    // In a list of 100, turn 10 fetches member 18 and the object of member 14, whose own line was
    // requested on turn 6.
    if (i + kFetchMember < members.size()) {
      const Component* ahead = members[i + kFetchMember];
      __builtin_prefetch(ahead);
      __builtin_prefetch(&ahead->_live);
    }
    if (i + kFetchObject < members.size()) __builtin_prefetch(&members[i + kFetchObject]->_gameObject->_activeInHierarchy);
    Component* c = members[i];
    if (!c->_live || !c->_started || !(c->*wants) || c->IsPendingDestroy()) continue;
    if (!c->_gameObject->_activeInHierarchy) continue;
    hook(c);
  }
}

void Engine::RunFixedSteps() {
  // With a fixedDeltaTime of 0.02 a step is 20000 microseconds. A frame of 0.05 s on an empty
  // accumulator adds 50000, runs two steps and carries 10000 over. The minimum of 1 keeps a zero
  // step from looping for ever.
  const long long stepUs = std::max<long long>(1, std::llround(_time.fixedDeltaTime * 1e6));
  _accumulatorUs += std::llround(_time.deltaTime * 1e6);
  while (_accumulatorUs >= stepUs) {
    _accumulatorUs -= stepUs;
    ++_time.fixedStepCount;
    _time.fixedTime += _time.fixedDeltaTime;
    _time.inFixedStep = true;
    RunStartPoint();
    Trace("FixedUpdate");
    ComponentPass(_fixedUpdatePass, &Component::wantsFixedUpdate, [](Component* c) { Guarded(c, "FixedUpdate", [c] { c->FixedUpdate(); }); });
    ForEachModule(&EngineModule::OnFixedStepWatch);
    Trace("PhysicsStepRoutines");
    _routines->RunPhysicsStepPass();
    Trace("PhysicsStep");
    ForEachModule(&EngineModule::OnPhysicsStep);
    _time.inFixedStep = false;
  }
}

void Engine::Frame() {
  MakeCurrent();
  // 0: clock
  double now = _clock->Now();
  // A clock that goes backwards gives 0. After a long stall unscaledTime advances only by the cap,
  // whereas realtimeSinceStartup below takes the full gap.
  double unscaled = std::clamp(now - _lastClock, 0.0, _time.maximumDeltaTime);
  _lastClock = now;
  ++_time.frameCount;
  _time.unscaledDeltaTime = unscaled;
  _time.unscaledTime += unscaled;
  _time.realtimeSinceStartup = now - _startClock;
  // A timeScale of 0 still runs the whole frame, but with a deltaTime of 0, which adds nothing
  // towards fixed steps.
  _time.deltaTime = unscaled * _time.timeScale;
  _time.time += _time.deltaTime;

  Trace("Input");
  ForEachModule(&EngineModule::OnInput);
  RunPosted();

  Trace("FixedSteps");
  RunFixedSteps();

  RunStartPoint();
  Trace("Update");
  ComponentPass(_updatePass, &Component::wantsUpdate, [](Component* c) { Guarded(c, "Update", [c] { c->Update(); }); });
  ForEachModule(&EngineModule::OnAfterUpdate);

  Trace("Routines");
  _routines->RunFramePass();

  Trace("Animators");
  ForEachModule(&EngineModule::OnAnimate);

  RunStartPoint();
  Trace("LateUpdate");
  ComponentPass(_lateUpdatePass, &Component::wantsLateUpdate, [](Component* c) { Guarded(c, "LateUpdate", [c] { c->LateUpdate(); }); });

  Trace("Tweens");
  ForEachModule(&EngineModule::OnTweens);

  Trace("Draw");
  ForEachModule(&EngineModule::OnDraw);

  Trace("EndOfFrame");
  _routines->RunEndOfFramePass();

  Trace("DeferredDestruction");
  // Runs after the last routines of the frame, so objects destroyed earlier in it stay allocated
  // until here, and before a pending load is processed.
  ProcessDestroyQueue();
  _scenes->ProcessPendingLoads();

  Trace("Flush");
  ForEachModule(&EngineModule::OnFlush);
}

}  // namespace engine
