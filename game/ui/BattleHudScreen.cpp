/*
 * Keeps the fight's HUD in step with the units. Health events arrive through one static event
 * while the screen is enabled, and OnHealthChange sorts them by unit type to the hero's or the
 * enemy's panel. Floating enemy bars live in two lists: _pool holds those made here, and _enemyHp
 * those in use, which LateUpdate places through the cached main camera.
 */
#include "game/ui/BattleHudScreen.h"

#include <algorithm>

#include "engine/draw/ScreenProjection.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "game/units/AbstractUnit.h"
#include "game/units/HealthSystem.h"

namespace game {

void BattleHudScreen::OnEnable() {
  CachedTransitionScreen::OnEnable();
  _healthToken = HealthSystem::onHealthChanged.Add(this, &BattleHudScreen::OnHealthChange, GetAliveFlag());
}

void BattleHudScreen::OnDisable() {
  CachedTransitionScreen::OnDisable();
  // The event is static and outlives the screen, so the listener is taken off whenever the screen
  // is disabled.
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
    // The percentage is a fraction with 1 as full. A hidden panel ignores 1 and appears at 0.8;
    // once it is visible, a heal back to 1 still gets through.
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

void BattleHudScreen::CreateEnemy(AbstractUnit* unit) {
  if (!unit) return;
  EnemyHealthBar* bar = nullptr;
  // There is no break, so the last hidden bar in the pool is the one reused.
  for (auto& pooled : _pool)
    if (EnemyHealthBar* b = pooled.Get(); b && !b->gameObject().activeSelf()) bar = b;
  if (!bar && barTemplate) {
    bar = barTemplate(*this);
    if (bar) _pool.emplace_back(bar);
  }
  if (!bar) return;
  // A bar hidden by other means than DestroyEnemy is still listed here. Dropping the old entry
  // keeps it from being listed, and moved, twice.
  std::erase_if(_enemyHp, [bar](const engine::Ref<EnemyHealthBar>& b) { return b.Get() == bar; });
  bar->InitUnit(unit, MainCamera());
  _enemyHp.emplace_back(bar);
}

void BattleHudScreen::DestroyEnemy(AbstractUnit* unit) {
  for (auto it = _enemyHp.rbegin(); it != _enemyHp.rend(); ++it) {
    EnemyHealthBar* bar = it->Get();
    if (!bar || bar->Unit() != unit) continue;
    bar->gameObject().SetActive(false);
    // A reverse iterator's base() is one past its element, so next(it).base() is the element
    // itself: for the last of three bars, index 2. The erase invalidates the iterator, hence the
    // return straight after.
    _enemyHp.erase(std::next(it).base());
    return;
  }
}

std::vector<EnemyHealthBar*> BattleHudScreen::EnemyBars() const {
  std::vector<EnemyHealthBar*> out;
  for (const auto& b : _enemyHp)
    if (EnemyHealthBar* bar = b.Get()) out.push_back(bar);
  return out;
}

const engine::Camera* BattleHudScreen::MainCamera() {
  const engine::Camera* held = _camera.Get();
  if (!held || held->IsPendingDestroy() || !held->isActiveAndEnabled()) _camera = engine::Camera::main();
  return _camera.Get();
}

void BattleHudScreen::LateUpdate() {
  if (_enemyHp.empty()) return;
  const engine::Camera* camera = MainCamera();
  // Without a camera the bars stay where they were last placed.
  if (!camera) return;
  // Nothing moves the camera while the bars are placed: one projection serves them all.
  const engine::ScreenProjection view(*camera, engine::Screen::width(), engine::Screen::height());
  engine::RectTransform* placed = nullptr;  // the bars' parent, once its chain is refreshed
  for (auto it = _enemyHp.rbegin(); it != _enemyHp.rend(); ++it)
    if (EnemyHealthBar* bar = it->Get()) bar->UpdatePosition(view, &placed);
}

}  // namespace game
