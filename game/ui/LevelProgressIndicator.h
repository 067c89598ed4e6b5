#pragma once
// One level's mark on the lobby's level strip.
//
// - Init(isComplete, isBoss, isCurrent): bossSprite shows on a boss level ahead,
//   bossCompleteSprite on a passed one; defaultLevel shows _currentSprite on the current
//   level (which pulses), else the scale 1 and _completeSprite or _nextSprite.
// - The pulse runs while the mark is active: the elapsed time grows by the frame time from
//   the second frame on and wraps to 0 past 1 s; v = currentLevelCurve(elapsed /
//   blinkDuration, clamped to [0, 1]) blends defaultLevel's scale from currentLvlScale1 to
//   currentLvlScale2 and its colour from currentLvlCol1 to currentLvlCol2. A mark that goes
//   inactive stops its pulse and forgets it.

#include <string>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

class LevelProgressIndicator : public engine::Component {
 public:
  LevelProgressIndicator() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  std::string _completeSprite, _currentSprite, _nextSprite;
  engine::Ref<engine::GameObject> bossSprite, bossCompleteSprite;
  engine::Ref<engine::Image> defaultLevel;
  float blinkDuration = 1;
  engine::AnimationCurve currentLevelCurve;
  engine::Color currentLvlCol1 = engine::Color::white(), currentLvlCol2 = engine::Color::white();
  engine::Vector3 currentLvlScale1{1, 1, 1}, currentLvlScale2{1, 1, 1};

  LevelProgressIndicator* Init(bool isComplete, bool isBoss, bool isCurrent);
  bool IsPulsing() const { return _pulse; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  static engine::Routine Pulse(LevelProgressIndicator* self);
  void StartPulse();

  bool _pulse = false;  // prepared for the current level
  engine::RoutineHandle _blinkRoutine;
};

}  // namespace game
