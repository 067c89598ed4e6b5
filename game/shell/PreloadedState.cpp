/*
 * Covers the screen, starts two watches on the resource store and picks the first real scene by
 * the demo flag. Control runs from Enter through the fade to Faded, then through the scene
 * loader's callback to the next state. The watches and the canvas removal capture nothing of this
 * state, so they can go on after it is left.
 */
#include "game/shell/PreloadedState.h"

#include <memory>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/reactive/ObserveEveryValueChanged.h"
#include "game/foundation/config/GameLoadSettings.h"
#include "game/meta/GameResourcesList.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/ResourcesStatistic.h"
#include "game/services/GDPRCanvas.h"
#include "game/shell/FlowScreens.h"
#include "game/shell/GameStateMachine.h"
#include "game/shell/IDemoGameProgress.h"
#include "game/shell/LoadDemoLevelState.h"
#include "game/shell/LoadLevelState.h"
#include "game/shell/SceneLoader.h"
#include "game/ui/FadeScreen.h"
#include "game/ui/LoadingScreen.h"
#include "game/ui/ProgressScreen.h"

namespace game {

void PreloadedState::Enter() {
  FlowScreens::Show<LoadingScreen>();
  WatchResources();
  FadeScreen* fade = UI::GetScreen<FadeScreen>();
  if (!fade) {
    engine::Debug::LogError("PreloadedState: the UI has no fade screen; loading without the fade");
    Faded();
    return;
  }
  fade->Show(WhileActive<>([this] { Faded(); }));
}

// Both watches poll through lambdas that hold the store's amounts and not this state; their owner
// is the UI root, looked up once here.
void PreloadedState::WatchResources() {
  IResourceStorage<int>& storage = stateMachine.ResourcesService().ResourceStorage();
  AbstractUIScreen* root = UI::Root();
  const engine::Object* owner = root ? static_cast<const engine::Object*>(root) : nullptr;

  auto coins = storage.GetResourceAmount(GameResourcesList::softCoins);
  // Empty until the first observation, so the balance loaded at start is not mistaken for income.
  // Observing 100, 130, 90, 120 records nothing, 30, nothing, 30.
  auto lastCoins = std::make_shared<std::optional<int>>();
  engine::Subscription cash = engine::ObserveEveryValueChanged(
      [coins] { return coins->Value(); },
      [lastCoins](const int& balance) {
        if (lastCoins->has_value() && balance > **lastCoins)
          ResourcesStatistic::AddResource(CollectedResource::CollectCash, balance - **lastCoins);
        *lastCoins = balance;
      });

  auto level = storage.GetResourceAmount(GameResourcesList::level);
  // The screen is looked up at each change, so a level change while there is no ProgressScreen is
  // passed over.
  engine::Subscription label = engine::ObserveEveryValueChanged([level] { return level->Value(); }, [](const int& number) {
    if (ProgressScreen* progress = UI::GetScreen<ProgressScreen>()) progress->SetCurrentLevel(number);
  });
  if (owner) {
    cash.AddTo(owner);
    label.AddTo(owner);
  }
}

// Both branches hide the loading screen before entering the next state, because WhileActive ties
// the callback to this state.
void PreloadedState::Faded() {
  const GameLoadSettings& scenes = stateMachine.ConfigOrDefault<GameLoadSettings>();
  if (_demoGameProgress->IsComplete()) {
    _sceneLoader->Load(scenes.gameScene.Scene, WhileActive<>([this] {
                         HideLoadingScreen();
                         stateMachine.Enter<LoadLevelState>();
                       }));
  } else {
    _sceneLoader->Load(scenes.demoScene.Scene, WhileActive<>([this] {
                         HideLoadingScreen();
                         stateMachine.Enter<LoadDemoLevelState>();
                       }));
  }
}

void PreloadedState::HideLoadingScreen() {
  _routineRunner->StartRoutine(DestroyConsentCanvases(ConsentCanvasDelay));
  FlowScreens::Hide<LoadingScreen>();
}

// Static, with the delay passed by value, so the suspended routine keeps no pointer to the state.
engine::Routine PreloadedState::DestroyConsentCanvases(float delay) {
  co_await engine::Seconds(delay);
  // Looked up after the wait, since the engine that was current before it may be gone.
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) co_return;
  std::vector<GDPRCanvas*> canvases = engine->FindObjectsOfType<GDPRCanvas>(true);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) engine->Destroy(&(*it)->gameObject());
}

}  // namespace game
