#pragma once
// The scenes of the game flow: the preloader, the game scene and the demo scene.
// `enableTest`, `testScene` and `loadMode` are kept with the content; the flow does not use them.

#include "engine/json/FieldTable.h"
#include "engine/scene/SceneManager.h"
#include "game/foundation/config/SceneSelector.h"

namespace game {

struct GameLoadSettings {
  SceneSelector preloaderScene;
  SceneSelector gameScene;
  bool enableTest = false;
  SceneSelector testScene;
  SceneSelector demoScene;
  engine::LoadSceneMode loadMode = engine::LoadSceneMode::Single;

  static const engine::FieldTable<GameLoadSettings>& JsonFields();
};

}  // namespace game
