#pragma once
// Scenes are registered builders: a name, a build index and a function that creates the
// scene's objects. Loading is asynchronous:
// - A load requested in frame F swaps scenes in F's deferred-destruction phase; the
//   operation reads done (progress 1) from then on, so a routine awaiting it resumes in
//   the next frame's routine phase.
// - Single mode replaces every object that does not survive scene loads (they get
//   OnDisable/OnDestroy, their routines end); the new scene becomes active and its
//   builder runs (Awake/OnEnable inside it, Start before the first frame).
// - Additive mode adds the scene's objects and keeps the active scene.
// - An unknown name or index logs an error and the operation ends as failed.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace engine {

class Engine;

constexpr int kDontDestroyScene = -1;

enum class LoadSceneMode { Single = 0, Additive = 1 };

struct Scene {
  int handle = 0;
  std::string name;
  int buildIndex = -1;
  bool IsValid() const { return handle != 0; }
};

class SceneManager {
 public:
  using Builder = std::function<void(const Scene&)>;
  explicit SceneManager(Engine& engine);

  // Registers a scene. A build index below 0 means "by name only".
  void Register(const std::string& name, int buildIndex, Builder builder);
  bool IsRegistered(const std::string& name) const;
  bool IsRegistered(int buildIndex) const;

  AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Synchronous form used at start-up and in tests: swaps at once (outside any pass).
  bool LoadSceneNow(const std::string& name);

  const Scene& GetActiveScene() const { return _active; }
  // Background-loading priority (recorded; loads are immediate here).
  ThreadPriority backgroundLoadingPriority = ThreadPriority::Normal;

  // Raised after a scene's builder ran (scene, mode).
  Event<const Scene&, LoadSceneMode> sceneLoaded;

  // Engine: swap in the deferred phase.
  void ProcessPendingLoads();
  bool HasPendingLoads() const { return !_pending.empty(); }

 private:
  struct Entry {
    std::string name;
    int buildIndex;
    Builder builder;
  };
  struct Pending {
    const Entry* entry;
    LoadSceneMode mode;
    AsyncOperationPtr op;
  };
  const Entry* FindEntry(const std::string& name) const;
  const Entry* FindEntry(int buildIndex) const;
  AsyncOperationPtr Queue(const Entry* entry, LoadSceneMode mode, const std::string& what);
  void Swap(const Entry& entry, LoadSceneMode mode);

  Engine& _engine;
  std::vector<Entry> _entries;
  std::vector<Pending> _pending;
  Scene _active;
  int _nextHandle = 1;
};

}  // namespace engine
