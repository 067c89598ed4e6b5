/*
 * Drives two fills from one value: the front fill is set at once, and the impact fill follows
 * through a delay routine that starts a lerp routine. Both stages keep their handle in _trail, so
 * StopAnimation can cancel whichever is pending before a new value or a reset.
 */
#include "game/ui/HealthBar.h"

#include "engine/math/Mathf.h"
#include "game/foundation/routines/RoutineExtension.h"

namespace game {

void HealthBar::StopAnimation() {
  StopCoroutine(_trail);
  _trail = {};
}

void HealthBar::SetPercentage(float value, bool instant) {
  StopAnimation();
  if (engine::Image* fill = healthBar.Get()) fill->setFillAmount(value);
  _currentValue = value;
  engine::Image* impact = healthBarImpact.Get();
  _lastValue = impact ? impact->fillAmount() : value;
  if (instant || !impact) {
    _lastValue = value;
    if (impact) impact->setFillAmount(value);
    return;
  }
  if (!isActiveAndEnabled()) return;
  _trail = RoutineExtension::WaitAndStart(*this, impactDelay, [this] {
    _trail = RoutineExtension::StartLerp(
        *this, impactShowDuration,
        [this](float t) {
          // After a drop from 1 to 0.6, t = 0.5 puts the impact fill at 0.8.
          if (engine::Image* i = healthBarImpact.Get()) i->setFillAmount(engine::Mathf::Lerp(_lastValue, _currentValue, t));
        },
        [this] { _trail = {}; });
  });
}

void HealthBar::Reset() {
  StopAnimation();
  _currentValue = _lastValue = 1;
  if (engine::Image* fill = healthBar.Get()) fill->setFillAmount(1);
  if (engine::Image* impact = healthBarImpact.Get()) impact->setFillAmount(1);
}

}  // namespace game
