#pragma once
// Turns the unit toward a target: Enter(target) faces Left (+1) when the target's x is
// greater than the unit's, else Right (-1), on the movement's Direction and then through
// SetDirection; no target, nothing. Play ends at once; Exit and Interrupt do nothing.

#include "engine/scene/Transform.h"
#include "game/skills/IPayloadSkillState.h"
#include "game/skills/states/BaseSkillState.h"

namespace game {

class TurnToTarget : public IPayloadSkillState<engine::Transform*>, public BaseSkillState {
 public:
  explicit TurnToTarget(AbstractUnit* unit) : BaseSkillState(unit) {}

  void Enter(engine::Transform* const& target) override;
  engine::Routine Play() override;
  void Exit() override {}
  void Interrupt() override {}
};

}  // namespace game
