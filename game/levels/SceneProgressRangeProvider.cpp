/*
 * Builds the strip of neighbouring levels by probing the slot provider one level at a time, first
 * down and then up from the current one, and then collecting the accepted range.
 */
#include "game/levels/SceneProgressRangeProvider.h"

#include <algorithm>
#include <limits>

namespace game {

std::vector<LevelStructure> SceneProgressRangeProvider::GetLevelsRange(int current, int& resultIndex) const {
  resultIndex = 0;
  const std::optional<LevelStructure> here = _provider->Get(current);
  if (!here) return {};
  const std::string& scene = here->Scene.Scene;
  const auto sameScene = [&](int k) {
    const std::optional<LevelStructure> s = _provider->Get(k);
    return s && s->Scene.Scene == scene;
  };
  const int firstCount = _provider->FirstLoopLevelsCount();
  // At most a slot list's length back: a campaign of one scene would otherwise reach back
  // to level 1 from any level, however high.
  const int slots = std::max(1, _provider->SlotCount());
  // With 10 slots of one scene and current 25, start stops at 16 and end at 34, so resultIndex is
  // 9.
  int start = current;
  while (start > 1 && current - start < slots - 1 && sameScene(start - 1)) --start;
  int end = current;
  // The wider counter keeps current + 1 from overflowing at the largest int.
  for (long long k = static_cast<long long>(current) + 1;; ++k) {
    if (current < firstCount && k > firstCount) break;
    if (k >= static_cast<long long>(current) + _provider->SlotCount()) break;
    if (!sameScene(static_cast<int>(k))) break;
    end = static_cast<int>(k);
  }
  resultIndex = current - start;
  std::vector<LevelStructure> out;
  // Each number here already gave a slot above, so the dereference holds.
  for (long long k = start; k <= end; ++k) out.push_back(*_provider->Get(static_cast<int>(k)));
  if (_addLastLevel && end < std::numeric_limits<int>::max())
    if (std::optional<LevelStructure> next = _provider->Get(end + 1)) out.push_back(*next);
  return out;
}

}  // namespace game
