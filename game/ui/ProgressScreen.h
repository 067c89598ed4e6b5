#pragma once
// The fight's progress bar: the fill moves toward the level's progress at fillSpeed per
// second, between the current and the next level's numbers. SetProgress sends the
// frame-rate sample "HalfLevel" the first time the value reaches 0.5 from below (once per
// level: SetCurrentLevel empties the bar and re-arms it).

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/screens/CachedTransitionScreen.h"

namespace game {

class ProgressScreen : public CachedTransitionScreen {
 public:
  engine::Ref<engine::Image> progress;
  engine::Ref<engine::Text> currentLevel;
  engine::Ref<engine::Text> nextLevel;
  float fillSpeed = 5;

  void Update() override;
  void SetProgress(float value, int totalStages, int stage);
  void SetCurrentLevel(int level);

  float Value() const { return _value; }
  int TotalStages() const { return _totalStages; }
  int Stage() const { return _stage; }
  int CurrentLevel() const { return _currentLevel; }

 private:
  float _value = 0;
  int _totalStages = 0;
  int _stage = 0;
  int _currentLevel = 0;
  bool _halfSent = false;
};

}  // namespace game
