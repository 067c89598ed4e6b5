#pragma once
// Loads scenes for the game flow, through a routine on the routine runner.
//
// Load(name, onLoaded, reloadCurrentScene):
// 1. the active scene is `name` and no reload is asked: onLoaded at once, inside the call;
// 2. otherwise the scene loads asynchronously in single mode (it replaces every loaded
//    scene; objects marked to survive stay);
// 3. each frame the routine tests whether the load is done, waiting a frame while not;
// 4. once done it waits for the end of that frame, then calls onLoaded (when given).
// So the callback never comes in the frame of the request. A scene that is not registered
// is logged by the engine and onLoaded is never called.

#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/foundation/routines/IRoutineRunner.h"

namespace game {

class SceneLoader {
 public:
  explicit SceneLoader(IRoutineRunner& routineRunner) : _routineRunner(&routineRunner) {}

  void Load(const std::string& name, std::function<void()> onLoaded, bool reloadCurrentScene = false);

 private:
  static engine::Routine LoadScene(std::string name, std::function<void()> onLoaded, bool reloadCurrentScene);

  IRoutineRunner* _routineRunner;
};

}  // namespace game
