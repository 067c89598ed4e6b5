#pragma once
// The default states factory of a unit's skills: the eight states every skill may chain
// (TurnToTarget, PlayAnimation, JumpAnimation, CurveJumpState, DamageAnimation,
// ReactionState, MoveToCameraState, CompleteSkill), each made new for the factory's unit. A
// skill may bring its own subclass of AbstractSkillStatesFactory instead; a subclass of this
// one adds its states after the eight.

#include "game/skills/AbstractSkillStatesFactory.h"

namespace game {

class BaseSkillStatesFactory : public AbstractSkillStatesFactory {
 public:
  explicit BaseSkillStatesFactory(AbstractUnit* unit);
};

}  // namespace game
