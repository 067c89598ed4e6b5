#pragma once
// The older level-complete screen. Least form: only its Settings record (ConfigData field
// `levelCompleteSettings`), whose showNexLevelDelay is the game flow's wait after a won
// level.

#include "engine/json/FieldTable.h"
#include "game/foundation/screens/CachedTransitionScreen.h"
#include "game/foundation/config/TunableSettings.h"

namespace game {

class LevelCompleteScreen : public CachedTransitionScreen {
 public:
  struct Settings : TunableSettings<Settings> {
    float showNexLevelButtonDelay = 1;
    float showNewSkinProgressDuration = 1;
    float showNexLevelDelay = 3;

    static const engine::FieldTable<Settings>& JsonFields();
  };
};

}  // namespace game
