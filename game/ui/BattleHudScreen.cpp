#include "game/ui/BattleHudScreen.h"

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

void BattleHudScreen::OnHealthChange(float percentage, AbstractUnit* unit) {
  if (!unit || unit->unitType != UnitType::Player) return;
  if (PlayerHud* hud = player.Get()) hud->Health(percentage);
}

}  // namespace game
