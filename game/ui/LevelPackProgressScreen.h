#pragma once
// The lobby's strip of the levels around the current one: a mark per level of the current
// level's scene (passed, current, coming, boss), between the icons of the current scene and
// of the next one.
//
// - Show(): the base show; then, when levelsRange is set (the lobby hands in the range of
//   the current level, with the next scene's first level last), InitPack(that range, the
//   current level's index in it, icons) and RebuildLayout().
// - InitPack(levels, index, icons): an empty list changes nothing. Otherwise count - 1 fresh
//   marks; nextScene shows the icon of the last level's scene, which then leaves the list;
//   index is taken modulo what remains; currentScene shows the icon of levels[index]'s
//   scene; mark i is Init(i < index, the level's boss flag, i == index).
// - RebuildLayout(): the marks in a row centred in levelsParent, markSpacing apart; more
//   marks than fit at that spacing are drawn closer and smaller, to fill its width.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/screens/CachedTransitionScreen.h"
#include "game/foundation/screens/IconsDictionary.h"
#include "game/ui/LevelProgressIndicator.h"

namespace game {

// What the strip needs to know of a level.
struct LevelPackEntry {
  std::string scene;
  bool isBoss = false;
};

class LevelPackProgressScreen : public CachedTransitionScreen {
 public:
  engine::Ref<engine::Image> currentScene, nextScene;
  engine::Ref<engine::RectTransform> levelsParent;
  std::function<LevelProgressIndicator*(engine::RectTransform& parent)> indicatorTemplate;
  // The levels around the current one and the current one's index among them.
  std::function<std::vector<LevelPackEntry>(int& index)> levelsRange;
  IconsDictionary icons;
  float markSpacing = 100;

  using CachedTransitionScreen::Show;
  void Show(Action finishAct) override;
  void InitPack(std::vector<LevelPackEntry> levels, int index, const IconsDictionary& sceneIcons);
  void InitIndicators(int count);
  void ClearIndicators();
  void RebuildLayout();
  std::vector<LevelProgressIndicator*> Indicators() const;

 private:
  LevelProgressIndicator* AddIndicator();

  std::vector<engine::Ref<LevelProgressIndicator>> _indicators;
};

}  // namespace game
