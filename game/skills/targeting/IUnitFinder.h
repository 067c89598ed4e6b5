#pragma once
// Something that picks one unit for a skill: the target of a strike, the enemy caught in a
// web. Find gives none when nothing qualifies; it never fails.

namespace game {

class AbstractUnit;

class IUnitFinder {
 public:
  virtual ~IUnitFinder() = default;
  virtual AbstractUnit* Find() = 0;
};

}  // namespace game
