#pragma once
// The fight's HUD. Least form: the safe-zone (heal) switch, the canvas group whose alpha
// the revive offer clears, and the hero's panel.

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/screens/CachedTransitionScreen.h"
#include "game/ui/PlayerHud.h"

namespace game {

class BattleHudScreen : public CachedTransitionScreen {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<PlayerHud> player;

  void SetSafeZoneState(bool state) { _safeZone = state; }
  bool SafeZoneState() const { return _safeZone; }

 private:
  bool _safeZone = false;
};

}  // namespace game
