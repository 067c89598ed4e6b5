#pragma once
// The fight's level panel. Least form: its safe-zone label.

#include "engine/core/Object.h"
#include "game/foundation/screens/CachedTransitionScreen.h"
#include "game/ui/SaveZoneLabel.h"

namespace game {

class LevelPanelScreen : public CachedTransitionScreen {
 public:
  engine::Ref<SaveZoneLabel> savePanel;
};

}  // namespace game
