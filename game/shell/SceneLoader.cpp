/*
 * Runs each scene request as a coroutine and reports success through the callback. With no current
 * engine, the routine ends without calling it.
 */
#include "game/shell/SceneLoader.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

namespace game {

void SceneLoader::Load(const std::string& name, std::function<void()> onLoaded, bool reloadCurrentScene) {
  _routineRunner->StartRoutine(LoadScene(name, std::move(onLoaded), reloadCurrentScene));
}

// The name and callback are taken by value: the coroutine outlives the call to Load, whose
// reference may be gone after the first wait.
engine::Routine SceneLoader::LoadScene(std::string name, std::function<void()> onLoaded, bool reloadCurrentScene) {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) co_return;
  if (engine->Scenes().GetActiveScene().name == name && !reloadCurrentScene) {
    if (onLoaded) onLoaded();
    co_return;
  }
  engine::AsyncOperationPtr operation = engine->Scenes().LoadSceneAsync(name, engine::LoadSceneMode::Single);
  while (!operation->IsDone()) co_await engine::NextFrame{};
  // Done does not mean loaded, so a failed load leaves here without the callback.
  if (!operation->Succeeded()) co_return;
  co_await engine::EndOfFrame{};
  if (onLoaded) onLoaded();
}

}  // namespace game
