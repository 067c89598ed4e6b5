/*
 * Loads the consent scene, finds its consent step once loading ends, and leaves at once or when
 * the step reports a settled outcome. Every path out goes through Proceed, and Exit undoes the
 * subscription.
 */
#include "game/shell/GDPRState.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "game/foundation/config/GameLoadSettings.h"
#include "game/services/GDPRpreloader.h"
#include "game/shell/GameStateMachine.h"
#include "game/shell/PreloadedState.h"
#include "game/shell/SceneLoader.h"

namespace game {

void GDPRState::Enter() {
  const GameLoadSettings& scenes = stateMachine.ConfigOrDefault<GameLoadSettings>();
  _sceneLoader->Load(scenes.preloaderScene.Scene, WhileActive<>([this] { PreloaderLoaded(); }), false);
}

void GDPRState::PreloaderLoaded() {
  engine::Engine* engine = engine::Engine::Current();
  GDPRpreloader* preloader = engine ? engine->FindObjectOfType<GDPRpreloader>(true) : nullptr;
  if (!preloader) {
    engine::Debug::LogError("GDPRState: the preloader scene has no consent step");
    Proceed();
    return;
  }
  // The outcome can be settled before the scene callback runs, so it is read before subscribing;
  // waiting for the event alone could then hold the flow here.
  if (preloader->Outcome() != ConsentOutcome::Pending) {
    Proceed();
    return;
  }
  _preloader = preloader;
  _outcomeToken = preloader->OutcomeGiven.Add(WhileActive<ConsentOutcome>([this](ConsentOutcome outcome) {
    if (outcome != ConsentOutcome::Pending) Proceed();
  }));
}

void GDPRState::Proceed() { stateMachine.Enter<PreloadedState>(); }

void GDPRState::Exit() {
  // _preloader is empty on the paths that never subscribed, so nothing is removed then.
  if (GDPRpreloader* preloader = _preloader.Get()) preloader->OutcomeGiven.Remove(_outcomeToken);
  _preloader.Reset();
}

}  // namespace game
