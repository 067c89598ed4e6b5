#pragma once
// The lobby's level strip: the consecutive levels around the current one that share its
// scene. GetLevelsRange(current, resultIndex):
//   start: the smallest k <= current such that levels k..current all have that scene, at
//   most the number of slots less one back from current;
//   end: stepping up from current, stops before a k past the first pass while current is in
//   it, at current + the number of slots, or at a level of another scene (or without a
//   slot); the end is the last level accepted;
//   answer: the slots of start..end, plus end + 1 when `addLastLevel`; resultIndex =
//   current - start. No slot for current: an empty strip, resultIndex 0.

#include <vector>

#include "game/levels/ILevelsStructureProvider.h"

namespace game {

class ILocationRangeProvider {
 public:
  virtual ~ILocationRangeProvider() = default;
  virtual std::vector<LevelStructure> GetLevelsRange(int current, int& resultIndex) const = 0;
};

class SceneProgressRangeProvider : public ILocationRangeProvider {
 public:
  SceneProgressRangeProvider(const ILevelsStructureProvider& provider, bool addLastLevel)
      : _provider(&provider), _addLastLevel(addLastLevel) {}

  std::vector<LevelStructure> GetLevelsRange(int current, int& resultIndex) const override;

 private:
  const ILevelsStructureProvider* _provider;
  bool _addLastLevel;
};

}  // namespace game
