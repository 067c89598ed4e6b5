#include "game/ui/ProgressScreen.h"

#include <limits>
#include <string>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/services/Analytics.h"

namespace game {

void ProgressScreen::SetProgress(float value, int totalStages, int stage) {
  const bool wasBelowHalf = _value < 0.5f;
  _value = value;
  _totalStages = totalStages;
  _stage = stage;
  if (!_halfSent && wasBelowHalf && value >= 0.5f) {
    _halfSent = true;
    Analytics::FpsTrack("HalfLevel");
  }
}

void ProgressScreen::SetCurrentLevel(int level) {
  _currentLevel = level;
  _value = 0;
  _halfSent = false;
  if (engine::Image* bar = progress.Get()) bar->setFillAmount(0);
  if (engine::Text* label = currentLevel.Get()) label->setText(std::to_string(level));
  if (engine::Text* label = nextLevel.Get()) label->setText(std::to_string(level < std::numeric_limits<int>::max() ? level + 1 : level));  // saturates like the saved level
}

void ProgressScreen::Update() {
  engine::Image* bar = progress.Get();
  if (!bar || bar->fillAmount() == _value) return;
  bar->setFillAmount(engine::Mathf::MoveTowards(bar->fillAmount(), _value, engine::Time::deltaTime() * fillSpeed));
}

}  // namespace game
