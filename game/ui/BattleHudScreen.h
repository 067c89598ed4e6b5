#pragma once
// The fight's HUD: the hero's health panel (name and a bar whose trail drains after a hit),
// the safe-zone (heal) switch, and the canvas group whose alpha the revive offer clears.
// While shown it listens to every unit's health event and moves the hero's bar; the
// enemies' bars are drawn over their heads in the world view.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/screens/CachedTransitionScreen.h"
#include "game/ui/PlayerHud.h"

namespace game {

class AbstractUnit;

class BattleHudScreen : public CachedTransitionScreen {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<PlayerHud> player;

  void SetSafeZoneState(bool state) { _safeZone = state; }
  bool SafeZoneState() const { return _safeZone; }
  void OnHealthChange(float percentage, AbstractUnit* unit);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _safeZone = false;
  engine::EventToken _healthToken = 0;
};

}  // namespace game
