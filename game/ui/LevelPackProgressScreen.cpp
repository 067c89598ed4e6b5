/*
 * Fills the lobby strip from a list of levels and an index, then lays the marks out. Showing the
 * screen pulls the list through levelsRange, InitPack turns it into scene icons and marks, and
 * RebuildLayout places the marks that exist by then, so it has to run last. The marks are held as
 * references in _indicators, and Indicators() leaves out those that no longer resolve.
 */
#include "game/ui/LevelPackProgressScreen.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace game {

void LevelPackProgressScreen::Show(Action finishAct) {
  CachedTransitionScreen::Show(std::move(finishAct));
  if (!levelsRange) return;
  int index = 0;
  std::vector<LevelPackEntry> levels = levelsRange(index);
  InitPack(std::move(levels), index, icons);
  RebuildLayout();
}

void LevelPackProgressScreen::InitPack(std::vector<LevelPackEntry> levels, int index, const IconsDictionary& sceneIcons) {
  if (levels.empty()) return;
  InitIndicators(static_cast<int>(levels.size()) - 1);
  if (engine::Image* next = nextScene.Get()) next->sprite = sceneIcons.Get(levels.back().scene);
  levels.pop_back();
  // A list of one level holds only the next scene's entry: its icon is set, no marks remain, and
  // the current icon stays as it was.
  if (levels.empty()) return;
  const int count = static_cast<int>(levels.size());
  // The second modulo brings negative indices into range: with 4 levels, -1 gives -1, then 3, and
  // 5 gives 1.
  index = ((index % count) + count) % count;
  if (engine::Image* current = currentScene.Get()) current->sprite = sceneIcons.Get(levels[index].scene);
  for (int i = 0; i < count; ++i) {
    LevelProgressIndicator* mark =
        static_cast<std::size_t>(i) < _indicators.size() ? _indicators[i].Get() : AddIndicator();
    if (mark) mark->Init(i < index, levels[i].isBoss, i == index);
  }
}

LevelProgressIndicator* LevelPackProgressScreen::AddIndicator() {
  engine::RectTransform* parent = levelsParent.Get();
  if (!parent || !indicatorTemplate) return nullptr;
  LevelProgressIndicator* mark = indicatorTemplate(*parent);
  if (!mark) return nullptr;
  mark->Init(false, false, false);
  _indicators.emplace_back(mark);
  return mark;
}

void LevelPackProgressScreen::InitIndicators(int count) {
  ClearIndicators();
  for (int i = 0; i < count; ++i) AddIndicator();
}

void LevelPackProgressScreen::ClearIndicators() {
  // Clears every child of levelsParent, not just the tracked marks. Counting down keeps the lower
  // indices valid if a child leaves the parent at once.
  if (engine::RectTransform* parent = levelsParent.Get())
    for (int i = parent->transform().childCount() - 1; i >= 0; --i)
      gameObject().engine().Destroy(&parent->transform().GetChild(i)->gameObject());
  _indicators.clear();
}

void LevelPackProgressScreen::RebuildLayout() {
  const std::vector<LevelProgressIndicator*> marks = Indicators();
  if (marks.empty()) return;
  const float count = static_cast<float>(marks.size());
  // A long scene squeezes its marks (and shrinks them with the gap) to fit the strip.
  float spacing = markSpacing;
  if (engine::RectTransform* parent = levelsParent.Get(); parent && parent->size().x > 0)
    spacing = std::min(spacing, parent->size().x / count);
  const float scale = spacing / markSpacing;
  // Half the row lies left of centre: 8 marks in a width of 600 get spacing 75 and scale 0.75, and
  // run from -262.5 to 262.5.
  const float first = -spacing * (count - 1) / 2;
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (auto* rt = marks[i]->gameObject().GetComponent<engine::RectTransform>()) {
      rt->setAnchoredPosition(engine::Vector2(first + spacing * static_cast<float>(i), 0));
      rt->transform().setLocalScale({scale, scale, 1});
    }
}

std::vector<LevelProgressIndicator*> LevelPackProgressScreen::Indicators() const {
  std::vector<LevelProgressIndicator*> out;
  for (const auto& mark : _indicators)
    if (LevelProgressIndicator* m = mark.Get()) out.push_back(m);
  return out;
}

}  // namespace game
