#include "game/ui/BattleHudScreen.h"

#include "engine/scene/GameObject.h"
#include "game/units/AbstractUnit.h"
#include "game/units/HealthSystem.h"

namespace game {

void BattleHudScreen::OnEnable() {
  CachedTransitionScreen::OnEnable();
  _healthToken = HealthSystem::onHealthChanged.Add(this, &BattleHudScreen::OnHealthChange, GetAliveFlag());
}

void BattleHudScreen::OnDisable() {
  CachedTransitionScreen::OnDisable();
  HealthSystem::onHealthChanged.Remove(_healthToken);
  _healthToken = 0;
}

void BattleHudScreen::Show(Action finishAct) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) group->setAlpha(1);
  if (PlayerHud* hud = player.Get()) hud->Reset();
  if (PlayerHud* hud = enemy.Get()) {
    hud->Reset();
    hud->gameObject().SetActive(false);
  }
  CachedTransitionScreen::Show(std::move(finishAct));
}

void BattleHudScreen::SetSafeZoneState(bool state) {
  _safeZone = state;
  healButton.SetVisibility(state, healShowDuration);
}

void BattleHudScreen::UpdateAttackPower(int power, std::optional<int> limit) {
  if (PlayerAttackPowerController* bar = playerPowerHud.Get()) bar->SetPower(power, limit);
}

void BattleHudScreen::OnHealthChange(float percentage, AbstractUnit* unit) {
  if (!unit) return;
  if (unit->unitType != UnitType::Player) {
    // Shown from the first blow: the full health units report as they start shows nothing.
    PlayerHud* hud = enemy.Get();
    if (hud && (percentage < 1 || hud->gameObject().activeSelf())) {
      hud->gameObject().SetActive(true);
      hud->Health(percentage);
    }
    return;
  }
  if (PlayerHud* hud = player.Get()) hud->Health(percentage);
  if (percentage > 0)
    if (BlinkPopup* flash = blink.Get()) flash->Blink();
}

}  // namespace game
