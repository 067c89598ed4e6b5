#pragma once
// Builds the persistent UI root: an overlay canvas (1920 x 1080 reference) carrying the UI
// singleton and the root of the screens, with one hidden child per screen the game flow
// drives, each with the widgets its least form needs (buttons by name: "StartGameButton",
// "ToLobbyButton", "ReviveButton", "AgainButton"), plus the ads loading screen. Returns the
// root's object, already active (the root has collected its screens). `adsService`, when
// given, is handed to the ads loading screen.

#include "engine/scene/GameObject.h"

namespace game {

class IAdsService;

struct UiRootBuilder {
  static engine::GameObject* Build(IAdsService* adsService);
};

}  // namespace game
