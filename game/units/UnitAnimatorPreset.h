#pragma once
// A unit's animation durations and default variants, over the engine animator preset the
// unit's model plays.
//
// - GetDuration(trigger, index): the seconds the clip started by that trigger and index lasts,
//   from the preset's transitions. A trigger or index the preset does not have gives 0 and
//   logs the error "Trigger {0} {1} not inited in animator preset" once per trigger and
//   index for this preset and its copies (a unit asks on every press).
// - Default variant lists (drawn from when a caller asks for index -1): from the preset's
//   "extra" member ("defaultHits", "defaultDefends", "defaultEvasions", "defaultDeaths",
//   "defaultStandUp": arrays of integers); a missing list keeps its default below, a list of
//   the wrong form is logged and keeps its default.

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorPreset.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

class UnitAnimatorPreset {
 public:
  UnitAnimatorPreset() = default;
  explicit UnitAnimatorPreset(std::shared_ptr<const engine::AnimatorPreset> animator);

  std::vector<int> defaultHits{0, 1};
  std::vector<int> defaultDefends{0, 1, 2};
  std::vector<int> defaultEvasions{0};
  std::vector<int> defaultDeaths{0, 1};
  std::vector<int> defaultStandUp{0};

  float GetDuration(const std::string& trigger, int index) const;
  float GetDuration(const AnimatorTriggerInfo& info) const { return GetDuration(info.parameterName, info.parameterValue); }

  const std::shared_ptr<const engine::AnimatorPreset>& Animator() const { return _animator; }

 private:
  std::shared_ptr<const engine::AnimatorPreset> _animator;
  // The missing (trigger, index) pairs already logged; shared by the copies.
  using Reported = std::set<std::pair<std::string, int>>;
  std::shared_ptr<Reported> _reported = std::make_shared<Reported>();
};

}  // namespace game
