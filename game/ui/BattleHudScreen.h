#pragma once
// The fight's HUD: the hero's health panel (name and a bar whose trail drains after a hit),
// his attack-power bar, the panel of the last enemy whose health changed, the screen blink,
// the safe-zone heal button, and the canvas group whose alpha the revive offer clears.
//
// - While shown it listens to every unit's health event: an enemy's change goes to the
//   enemy panel (shown from the first change below full health), the hero's to his bar, and while the hero lives every
//   change of his health, a heal as much as a hit, blinks the screen.
// - Show(): opaque, both panels reset (full), the enemy panel hidden, then shown.
// - UpdateAttackPower(power, limit): the attack-power bar at power / limit (no limit, or one
//   below 1, leaves it as it is).
// - SetSafeZoneState(v): the heal button fades in (v) or out over healShowDuration seconds.
// - Enemy bars: CreateEnemy(unit) takes a hidden bar of the pool (or makes one with
//   barTemplate) and sets it on the enemy; DestroyEnemy(unit) hides the last bar of that
//   enemy, which goes back to the pool. After the frame's updates each bar, last to first,
//   steps toward its enemy through the main camera (found again only when the one found
//   last is gone or off).

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/screens/ButtonAndAction.h"
#include "game/foundation/screens/CachedTransitionScreen.h"
#include "game/ui/BlinkPopup.h"
#include "game/ui/EnemyHealthBar.h"
#include "game/ui/PlayerAttackPowerController.h"
#include "game/ui/PlayerHud.h"

namespace game {

class AbstractUnit;

class BattleHudScreen : public CachedTransitionScreen {
 public:
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<PlayerHud> player;
  engine::Ref<PlayerHud> enemy;
  engine::Ref<PlayerAttackPowerController> playerPowerHud;
  engine::Ref<BlinkPopup> blink;
  ButtonAndAction healButton;
  float healShowDuration = 0.4f;
  // Makes a new enemy bar under the screen's page (the pool's template).
  std::function<EnemyHealthBar*(BattleHudScreen&)> barTemplate;

  BattleHudScreen() { wantsLateUpdate = true; }

  void Show(Action finishAct) override;
  void Show() override { Show(Action{}); }
  void SetSafeZoneState(bool state);
  bool SafeZoneState() const { return _safeZone; }
  void UpdateAttackPower(int power, std::optional<int> limit);
  void OnHealthChange(float percentage, AbstractUnit* unit);
  void CreateEnemy(AbstractUnit* unit);
  void DestroyEnemy(AbstractUnit* unit);
  // The bars in use, in creation order.
  std::vector<EnemyHealthBar*> EnemyBars() const;

  void LateUpdate() override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  const engine::Camera* MainCamera();
  bool _safeZone = false;
  engine::EventToken _healthToken = 0;
  std::vector<engine::Ref<EnemyHealthBar>> _enemyHp;
  std::vector<engine::Ref<EnemyHealthBar>> _pool;
  engine::Ref<engine::Camera> _camera;
};

}  // namespace game
