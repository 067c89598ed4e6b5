#pragma once
// The loading screens. Enter, in order: the loading screen; two watches of the global store
// that live as long as the UI root: the collected-cash statistic (each rise of "softCoins"
// after the first observation adds the rise to the CollectCash counter; the first
// observation and drops add nothing) and the level label (ProgressScreen.SetCurrentLevel);
// then the fade screen, whose end loads the game scene when the demo is complete, else the
// demo scene. Once that scene has loaded: the consent canvases are destroyed 0.3 s later
// (scaled time, last found first), the loading screen hides, and LoadLevelState (or
// LoadDemoLevelState) follows. Without a fade screen the error is logged and the load starts
// at once.

#include "game/foundation/routines/IRoutineRunner.h"
#include "game/shell/AbstractGameState.h"
#include "game/shell/IState.h"

namespace game {

class SceneLoader;
class IDemoGameProgress;

class PreloadedState : public AbstractGameState, public IState {
 public:
  static constexpr const char* StateName = "PreloadedState";
  static constexpr float ConsentCanvasDelay = 0.3f;

  PreloadedState(GameStateMachine& stateMachine, SceneLoader& sceneLoader, IDemoGameProgress& demoGameProgress,
                 IRoutineRunner& routineRunner)
      : AbstractGameState(stateMachine),
        _sceneLoader(&sceneLoader),
        _demoGameProgress(&demoGameProgress),
        _routineRunner(&routineRunner) {}

  void Enter() override;
  void Exit() override {}

 private:
  void WatchResources();
  void Faded();
  // The consent canvases' removal runs on the routine runner by itself: it outlives this
  // state, which leaves right after the scene has loaded.
  void HideLoadingScreen();
  static engine::Routine DestroyConsentCanvases(float delay);

  SceneLoader* _sceneLoader;
  IDemoGameProgress* _demoGameProgress;
  IRoutineRunner* _routineRunner;
};

}  // namespace game
