#include "game/ui/ProgressScreen.h"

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
}

}  // namespace game
