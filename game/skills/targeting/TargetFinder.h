#pragma once
// The target finder of melee and jumping skills: it keeps a target while it stays valid and
// otherwise looks among the units around (the finding unit's combat hub, EnemyAround) for the
// one nearest in depth within a horizontal window ahead of the unit, then behind it.
//
// - Made with (the finding unit's combat hub, forwardRange (near, far) along the facing,
//   forwardOnly, onlyGrounded, isRangeSkill, includeStates, states).
// - IsTargetValid(u): u exists, passes the state filter, stands on the ground when
//   onlyGrounded, lies in the level's horizontal extent and is alive.
// - State filter: when `states` holds u's state the answer is includeStates, otherwise (also
//   for an empty list) the opposite. So includeStates admits only the listed states, and
//   its absence admits all others.
// - Find: among the valid units around, in their order: the depth window is the finder's z
//   +- Z, Z = 1000 for a range skill, else the finder's static stat "hitZRange". First the
//   window ahead (TargetingGeometry::Window with s = 1), then, unless forwardOnly and only
//   when ahead gave nobody, the one behind. In a window: front edge in the window and z in
//   the depth window; the smallest |dz| wins, the earlier of equal ones stays.
// - HasTarget: true while the kept target is valid; otherwise Find, keep what it gave
//   (possibly none) and answer whether it found one. Target (read) gives the kept target
//   when HasTarget, else none; Target (write) replaces it.
// Targets are held weakly: a destroyed unit reads as none.

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "game/skills/targeting/IUnitFinder.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UNITSTATE.h"

namespace game {

class AbstractUnit;
class CombatManager;

class TargetFinder : public IUnitFinder {
 public:
  // Depth half-width of a range skill's search.
  static constexpr float RangeSkillDepth = 1000;

  TargetFinder(CombatManager* combat, engine::Vector2 forwardRange, bool forwardOnly, bool onlyGrounded,
               bool isRangeSkill, bool includeStates, std::vector<UNITSTATE> states = {});

  AbstractUnit* Target();
  void Target(AbstractUnit* unit) { _target = unit; }
  bool HasTarget();
  bool IsTargetValid(AbstractUnit* unit) const;
  bool PassesStateFilter(AbstractUnit* unit) const;
  AbstractUnit* Find() override;

  // The finding unit's combat hub; none once it is gone.
  CombatManager* Combat() const { return _combat.Get(); }

 private:
  AbstractUnit* Finder() const;
  AbstractUnit* Pick(const std::vector<AbstractUnit*>& candidates, engine::Vector2 window,
                     engine::Vector2 depth, float z) const;

  engine::Ref<CombatManager> _combat;
  engine::Vector2 _forwardRange;
  bool _forwardOnly;
  bool _onlyGrounded;
  bool _isRangeSkill;
  bool _includeStates;
  std::vector<UNITSTATE> _states;
  engine::Ref<AbstractUnit> _target;
  std::vector<AbstractUnit*> _candidates;  // kept, so a search allocates nothing once grown
};

}  // namespace game
