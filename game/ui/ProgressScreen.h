#pragma once
// The fight's progress bar: the fill moves toward the level's progress at fillSpeed per
// second, between the current and the next level's numbers. SetProgress sends the
// frame-rate sample "HalfLevel" the first time the value reaches 0.5 from below (once per
// level: SetCurrentLevel empties the bar and re-arms it).
//
// - Stage marks: SetProgress keeps one mark per stage of the level under stagesParent
//   (IsCorrectStagesCount: a different count destroys the marks and makes that many from
//   indicatorProgress, each incomplete, its `progress` picture coloured like the bar), mark i
//   at the end of stage i along the bar; the marks of the completed stages (`stage` of them)
//   show complete.
// - SetProgressBar(stagesCount): the bar's and its background's pictures from
//   progressBarsList / progressBackList at that index, the first for a count outside them
//   (empty lists change nothing).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/screens/CachedTransitionScreen.h"
#include "game/ui/StageIndicator.h"

namespace game {

class ProgressScreen : public CachedTransitionScreen {
 public:
  engine::Ref<engine::Image> progressBack;
  engine::Ref<engine::Image> progress;
  std::function<StageIndicator*(engine::RectTransform& parent)> indicatorProgress;
  engine::Ref<engine::RectTransform> stagesParent;
  std::vector<std::string> progressBarsList, progressBackList;
  engine::Ref<engine::Text> currentLevel;
  engine::Ref<engine::Text> nextLevel;
  float fillSpeed = 5;

  void Update() override;
  void SetProgress(float value, int totalStages, int stage);
  void SetCurrentLevel(int level);
  void SetProgressBar(int stagesCount);
  void IsCorrectStagesCount(int stagesCount);
  // The marks in use, in stage order.
  std::vector<StageIndicator*> Stages() const;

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
  std::vector<engine::Ref<StageIndicator>> _stages;
};

}  // namespace game
