/*
 * Registers one maker function per state type on construction; no state is built until a maker is
 * called.
 */
#include "game/skills/BaseSkillStatesFactory.h"

#include "game/skills/states/CompleteSkill.h"
#include "game/skills/states/CurveJumpState.h"
#include "game/skills/states/DamageAnimation.h"
#include "game/skills/states/JumpAnimation.h"
#include "game/skills/states/MoveToCameraState.h"
#include "game/skills/states/PlayAnimation.h"
#include "game/skills/states/ReactionState.h"
#include "game/skills/states/TurnToTarget.h"

namespace game {

namespace {

// Gives every state type constructible from a unit pointer a plain function whose address can be
// registered, one per type.
template <class TState>
std::shared_ptr<TState> ForUnit(AbstractUnit* unit) {
  return std::make_shared<TState>(unit);
}

}  // namespace

BaseSkillStatesFactory::BaseSkillStatesFactory(AbstractUnit* unit) : AbstractSkillStatesFactory(unit) {
  AddState<TurnToTarget>(&ForUnit<TurnToTarget>);
  AddState<PlayAnimation>(&ForUnit<PlayAnimation>);
  AddState<JumpAnimation>(&ForUnit<JumpAnimation>);
  AddState<CurveJumpState>(&ForUnit<CurveJumpState>);
  AddState<DamageAnimation>(&ForUnit<DamageAnimation>);
  // This state takes no unit, so the lambda accepts the pointer only to fit the makers' signature
  // and ignores it; CompleteSkill does the same.
  AddState<ReactionState>([](AbstractUnit*) { return std::make_shared<ReactionState>(); });
  AddState<MoveToCameraState>(&ForUnit<MoveToCameraState>);
  AddState<CompleteSkill>([](AbstractUnit*) { return std::make_shared<CompleteSkill>(); });
}

}  // namespace game
