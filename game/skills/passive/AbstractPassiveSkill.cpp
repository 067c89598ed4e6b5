/*
 * Keeps a passive skill's on/off state and its remaining time; the derived class's two hooks do
 * the work on the unit.
 */
#include "game/skills/passive/AbstractPassiveSkill.h"

#include <algorithm>

#include "game/units/AbstractUnit.h"

namespace game {

AbstractPassiveSkill::AbstractPassiveSkill(AbstractUnit* unit, const PassiveSkillModel& model)
    : _unit(unit), _modelHold(model.weak_from_this().lock()), _model(&model) {}

std::optional<float> AbstractPassiveSkill::TimeLeft() {
  if (_model->duration < 0) return std::nullopt;
  // With duration 5 and lifetime 5.2 the clamp gives exactly 0, which the next test looks for.
  const float left = std::max(0.0f, _model->duration - lifeTime);
  if (left == 0 && _isActive) Disable();
  return left;
}

void AbstractPassiveSkill::Enable() {
  _isActive = true;
  EnableOnUnit();
}

void AbstractPassiveSkill::Disable() {
  _isActive = false;
  DisableOnUnit();
}

}  // namespace game
