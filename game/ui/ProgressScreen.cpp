/*
 * Drives the fight's bar from two sides: calls from outside store the target value and rebuild or
 * refresh the stage marks, while Update eases the visible fill toward that target frame by frame.
 * The stored _value is therefore the real progress, and the bar's fill may lag behind it. A new
 * level resets the value, the fill and the half-way flag together.
 */
#include "game/ui/ProgressScreen.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/services/Analytics.h"

namespace game {

void ProgressScreen::SetProgress(float value, int totalStages, int stage) {
  // Read before _value is replaced, since the crossing is judged between the old and the new
  // value: 0.2 to 0.7 counts, 0.6 to 0.7 does not.
  const bool wasBelowHalf = _value < 0.5f;
  _value = value;
  _totalStages = totalStages;
  _stage = stage;
  // The marks must match the stage count before the loop below sets their state by index.
  IsCorrectStagesCount(totalStages);
  for (std::size_t i = 0; i < _stages.size(); ++i)
    if (StageIndicator* mark = _stages[i].Get()) mark->SetIsComplete(static_cast<int>(i) < stage);
  if (!_halfSent && wasBelowHalf && value >= 0.5f) {
    _halfSent = true;
    Analytics::FpsTrack("HalfLevel");
  }
}

void ProgressScreen::SetCurrentLevel(int level) {
  _currentLevel = level;
  _value = 0;
  _halfSent = false;
  // Emptied directly, so the bar doesn't slide down from the last level's fill.
  if (engine::Image* bar = progress.Get()) bar->setFillAmount(0);
  if (engine::Text* label = currentLevel.Get()) label->setText(std::to_string(level));
  if (engine::Text* label = nextLevel.Get()) label->setText(std::to_string(level < std::numeric_limits<int>::max() ? level + 1 : level));  // saturates like the saved level
}

void ProgressScreen::SetProgressBar(int stagesCount) {
  const auto pick = [stagesCount](const std::vector<std::string>& list) {
    // front() needs a non-empty list, which both callers below check first. With 3 pictures, a
    // count of 2 picks the last and a count of 3 falls back to the first.
    return stagesCount >= 0 && static_cast<std::size_t>(stagesCount) < list.size() ? list[stagesCount] : list.front();
  };
  if (engine::Image* bar = progress.Get(); bar && !progressBarsList.empty()) bar->sprite = pick(progressBarsList);
  if (engine::Image* back = progressBack.Get(); back && !progressBackList.empty()) back->sprite = pick(progressBackList);
}

void ProgressScreen::IsCorrectStagesCount(int stagesCount) {
  const std::size_t count = static_cast<std::size_t>(std::max(0, stagesCount));
  // The usual case: an unchanged count keeps the marks, so frequent progress updates create
  // nothing.
  if (_stages.size() == count) return;
  for (const auto& mark : _stages)
    if (StageIndicator* m = mark.Get()) gameObject().engine().Destroy(&m->gameObject());
  _stages.clear();
  engine::RectTransform* parent = stagesParent.Get();
  if (!parent || !indicatorProgress) return;
  for (std::size_t i = 0; i < count; ++i) {
    StageIndicator* mark = indicatorProgress(*parent);
    if (!mark) continue;
    // Mark i stands where stage i ends along the bar.
    if (auto* rt = mark->gameObject().GetComponent<engine::RectTransform>()) {
      // Both anchors sit on one point, so the mark keeps its place when the bar's width changes: 4
      // stages give 0.25, 0.5, 0.75 and 1.
      const float at = static_cast<float>(i + 1) / static_cast<float>(count);
      rt->SetAnchors(engine::Vector2(at, 0.5f), engine::Vector2(at, 0.5f));
      rt->setAnchoredPosition(engine::Vector2(0, 0));
    }
    mark->SetIsComplete(false);
    if (engine::Image* fill = mark->progress.Get())
      if (engine::Image* bar = progress.Get()) fill->color = bar->color;
    _stages.emplace_back(mark);
  }
}

std::vector<StageIndicator*> ProgressScreen::Stages() const {
  std::vector<StageIndicator*> out;
  for (const auto& mark : _stages)
    if (StageIndicator* m = mark.Get()) out.push_back(m);
  return out;
}

void ProgressScreen::Update() {
  engine::Image* bar = progress.Get();
  if (!bar || bar->fillAmount() == _value) return;
  // The step is limited by frame time: at 0.02 s and fillSpeed 5 the fill moves by up to 0.1.
  bar->setFillAmount(engine::Mathf::MoveTowards(bar->fillAmount(), _value, engine::Time::deltaTime() * fillSpeed));
}

}  // namespace game
