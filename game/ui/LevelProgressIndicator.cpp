/*
 * Sets one mark's look from three flags and runs the pulse of the current level as a coroutine.
 * _pulse records that a pulse is wanted and _blinkRoutine that one is running; Init and the enable
 * and disable hooks use the pair to keep at most one pulse going.
 */
#include "game/ui/LevelProgressIndicator.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace game {

LevelProgressIndicator* LevelProgressIndicator::Init(bool isComplete, bool isBoss, bool isCurrent) {
  if (engine::GameObject* boss = bossSprite.Get()) boss->SetActive(isBoss && !isComplete);
  if (engine::GameObject* boss = bossCompleteSprite.Get()) boss->SetActive(isBoss && isComplete);
  engine::Image* image = defaultLevel.Get();
  if (image) image->gameObject().SetActive(true);
  // An earlier pulse must end first, or it would keep overwriting the scale and colour set below.
  if (_blinkRoutine.IsValid()) StopCoroutine(_blinkRoutine);
  _blinkRoutine = {};
  _pulse = isCurrent;
  if (isCurrent) {
    if (image) image->sprite = _currentSprite;
    if (gameObject().activeInHierarchy()) StartPulse();
  } else if (image) {
    image->transform().setLocalScale({1, 1, 1});
    image->color = engine::Color::white();
    image->sprite = isComplete ? _completeSprite : _nextSprite;
  }
  return this;
}

void LevelProgressIndicator::OnEnable() {
  // Covers a mark that was prepared as current while inactive, when Init could only note the wish.
  if (_pulse && !_blinkRoutine.IsValid()) StartPulse();
}

void LevelProgressIndicator::OnDisable() {
  if (_blinkRoutine.IsValid()) StopCoroutine(_blinkRoutine);
  _blinkRoutine = {};
  _pulse = false;
}

void LevelProgressIndicator::StartPulse() { _blinkRoutine = StartCoroutine(Pulse(this)); }

engine::Routine LevelProgressIndicator::Pulse(LevelProgressIndicator* self) {
  float elapsed = 0;
  bool first = true;
  while (self->gameObject().activeInHierarchy()) {
    if (!first) elapsed += engine::Time::deltaTime();
    first = false;
    if (elapsed > 1) elapsed = 0;
    // With blinkDuration 0.5, t reaches 1 after half a second and holds there until the wrap. A
    // duration of 0 or less pins t at 1 and avoids the division.
    const float t = self->blinkDuration > 0 ? std::clamp(elapsed / self->blinkDuration, 0.0f, 1.0f) : 1.0f;
    const float v = self->currentLevelCurve.Evaluate(t);
    if (engine::Image* image = self->defaultLevel.Get()) {
      image->transform().setLocalScale(self->currentLvlScale1 + (self->currentLvlScale2 - self->currentLvlScale1) * v);
      const engine::Color& a = self->currentLvlCol1;
      const engine::Color& b = self->currentLvlCol2;
      image->color = engine::Color(a.r + (b.r - a.r) * v, a.g + (b.g - a.g) * v, a.b + (b.b - a.b) * v, a.a + (b.a - a.a) * v);
    }
    co_await engine::NextFrame{};
  }
}

}  // namespace game
