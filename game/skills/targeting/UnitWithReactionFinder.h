#pragma once
// Finds a unit that is in one of a set of reactions right now (stunned in a web, thrown up
// in the air) for the web skills.
//
// - Made with (the finding unit, the reaction types searched, zRange, xRange, forwardOnly,
//   allowUnitsInRay).
// - Valid: the unit exists, one of its active reactions is searched, it lies in the level's
//   horizontal extent and is alive. Unless allowUnitsInRay, a unit with another unit between
//   it and the finder is no candidate (HasTargetBetween).
// - Find: like TargetFinder over the range (0, xRange) and the depth window +- zRange, ahead
//   first and behind second (unless forwardOnly); in a window the candidate whose front edge
//   has the smallest x wins, whatever the finder's facing, the earlier of equal ones stays.
// - HasTargetBetween(finder, target): a ray at the world height h = half the finder's capsule
//   height, from (finder x, h, finder z) toward (target x, h, target z) over their distance,
//   on the layers "SkillUsing" and the other side's unit layer ("Player" for an enemy finder,
//   "Enemy" for the hero). True when the first collider it meets (the finder's own skipped)
//   belongs to a unit or object other than the target; false when it meets the target or
//   nothing.

#include <vector>

#include "engine/core/Object.h"
#include "game/core/ReactionType.h"
#include "game/skills/targeting/IUnitFinder.h"

namespace game {

class AbstractUnit;

class UnitWithReactionFinder : public IUnitFinder {
 public:
  UnitWithReactionFinder(AbstractUnit* unit, std::vector<ReactionType> typesForSearch, float zRange, float xRange,
                         bool forwardOnly, bool allowUnitsInRay);

  AbstractUnit* Find() override;
  bool IsValid(AbstractUnit* unit) const;
  static bool HasTargetBetween(AbstractUnit* finder, AbstractUnit* target);

 private:
  engine::Ref<AbstractUnit> _unit;
  std::vector<ReactionType> _typesForSearch;
  float _zRange;
  float _xRange;
  bool _forwardOnly;
  bool _allowUnitsInRay;
};

}  // namespace game
