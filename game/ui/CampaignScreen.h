#pragma once
// The hub's campaign screen. Least form: bound by the hub scene's installer.

#include "game/foundation/screens/CachedTransitionScreen.h"

namespace game {

class CampaignScreen : public CachedTransitionScreen {};

}  // namespace game
