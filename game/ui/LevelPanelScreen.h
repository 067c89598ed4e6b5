#pragma once
// The lobby's level panel: the level's number (a boss look on a boss level) and the
// safe-zone label. The label follows the language by itself.

#include "engine/core/Object.h"
#include "game/foundation/screens/CachedTransitionScreen.h"
#include "game/ui/LevelLabelPanel.h"
#include "game/ui/SaveZoneLabel.h"

namespace game {

class LevelPanelScreen : public CachedTransitionScreen {
 public:
  engine::Ref<SaveZoneLabel> savePanel;
  LevelLabelPanel lvlPanel;
};

}  // namespace game
