/*
 * Keeps the registered scene builders and carries out loads. LoadSceneAsync only queues a request,
 * which ProcessPendingLoads later takes in order, while LoadSceneNow skips the queue. Both end in
 * Swap, which clears the old objects in Single mode, runs the builder and raises sceneLoaded.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : _engine(engine) {
  // The objects made before any scene is loaded live in an unnamed first scene.
  _active = Scene{_nextHandle++, "", -1};
}

void SceneManager::Register(const std::string& name, int buildIndex, Builder builder) {
  for (auto& e : _entries) {
    if (e.name == name) {
      // A known name has its index and builder replaced in place, so names stay unique in
      // _entries.
      e.buildIndex = buildIndex;
      e.builder = std::move(builder);
      return;
    }
  }
  _entries.push_back(Entry{name, buildIndex, std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& name) const { return FindEntry(name) != nullptr; }
bool SceneManager::IsRegistered(int buildIndex) const { return FindEntry(buildIndex) != nullptr; }

const SceneManager::Entry* SceneManager::FindEntry(const std::string& name) const {
  for (auto& e : _entries)
    if (e.name == name) return &e;
  return nullptr;
}

const SceneManager::Entry* SceneManager::FindEntry(int buildIndex) const {
  // Scenes registered "by name only" carry negative indices, so without this a lookup of -1 would
  // match one of them.
  if (buildIndex < 0) return nullptr;
  for (auto& e : _entries)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

AsyncOperationPtr SceneManager::Queue(const Entry* entry, LoadSceneMode mode, const std::string& what) {
  auto op = std::make_shared<AsyncOperation>();
  if (!entry) {
    Debug::LogError("Scene " + what + " couldn't be loaded because it is not registered");
    // The caller still gets an operation, already finished as failed, rather than a null pointer.
    op->Finish(false);
    return op;
  }
  _pending.push_back(Pending{entry, mode, op});
  return op;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  return Queue(FindEntry(name), mode, "'" + name + "'");
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  return Queue(FindEntry(buildIndex), mode, "with build index " + std::to_string(buildIndex));
}

bool SceneManager::LoadSceneNow(const std::string& name) {
  const Entry* e = FindEntry(name);
  if (!e) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not registered");
    return false;
  }
  Swap(*e, LoadSceneMode::Single);
  return true;
}

void SceneManager::ProcessPendingLoads() {
  while (!_pending.empty()) {
    // Copied out and erased before the swap, because a builder or sceneLoaded handler may queue
    // another load and reallocate _pending. The loop picks that load up in this same call.
    Pending p = _pending.front();
    _pending.erase(_pending.begin());
    p.op->SetProgress(0.9f);
    Swap(*p.entry, p.mode);
    p.op->Finish(true);
  }
}

void SceneManager::Swap(const Entry& entry, LoadSceneMode mode) {
  if (mode == LoadSceneMode::Single) {
    // Modules hear of the unload before the builder runs, so what they reset, such as
    // RenderSettings' ambient colour, can be set anew by the incoming scene.
    _engine.ForEachModule(&EngineModule::OnSceneUnloading);
    for (auto& obj : _engine._objects) {
      GameObject* g = obj.get();
      if (g->transform().parent() == nullptr && g->IsAlive() && g->sceneHandle() != kDontDestroyScene)
        _engine.Destroy(g);
    }
    // Flushed here rather than left for later, so the old objects are finalised before the new
    // scene's are built.
    _engine.ProcessDestroyQueue();
  }
  Scene scene{_nextHandle++, entry.name, entry.buildIndex};
  if (mode == LoadSceneMode::Single) _active = scene;
  if (entry.builder) {
    // Objects the builder makes belong to the new scene.
    Scene previous = _active;
    _active = scene;
    try {
      entry.builder(scene);
    } catch (const std::exception& ex) {
      Debug::LogError("Scene '" + entry.name + "' builder failed: " + ex.what());
    }
    // Reached after a caught builder exception too, so a failed additive load does not leave its
    // scene active.
    if (mode == LoadSceneMode::Additive) _active = previous;
  }
  sceneLoaded.Raise(scene, mode);
}

}  // namespace engine
