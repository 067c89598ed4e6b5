/*
 * Fills a container with the hub objects that are set, then clears away what the loading phase
 * left on screen. The cleanup comes last and needs a current engine, so without one the bindings
 * are still made.
 */
#include "game/shell/MainMenuInstaller.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "game/services/GDPRCanvas.h"
#include "game/shell/FlowScreens.h"
#include "game/ui/FadeScreen.h"

namespace game {

namespace {

// An unset Ref yields null here and gets no binding at all, rather than a binding to null.
template <class T>
void BindIfSet(engine::DiContainer& container, const engine::Ref<T>& object) {
  if (T* instance = object.Get()) container.Bind<T>().FromInstance(instance);
}

}  // namespace

void MainMenuInstaller::InstallBindings(engine::DiContainer& container) {
  BindIfSet(container, _screenManager);
  BindIfSet(container, _playerPreview);
  BindIfSet(container, _campaignScreen);
  BindIfSet(container, _mainScreen);
  BindIfSet(container, _heroDetailsScreen);

  FlowScreens::Hide<FadeScreen>();

  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return;
  std::vector<GDPRCanvas*> canvases = engine->FindObjectsOfType<GDPRCanvas>(true);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) engine->Destroy(&(*it)->gameObject());
}

}  // namespace game
