/*
 * Carries the unit to a target with tweens that last as long as the jump animation. Enter only
 * stores the data and the provider, so it must come before Play; Finish ends the movement early.
 */
#include "game/skills/states/CurveJumpState.h"

#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "game/units/AbstractUnit.h"

namespace game {

CurveJumpState::~CurveJumpState() {
  if (_jumpSequence.IsValid() && _jumpSequence.IsActive()) _jumpSequence.Kill();
}

void CurveJumpState::Enter(const JumpData& jumpData, const std::shared_ptr<ITargetPositionProvider>& provider) {
  _jumpData = jumpData;
  _targetPositionProvider = provider;
}

engine::Routine CurveJumpState::Play() { return Run(this); }

engine::Routine CurveJumpState::Run(CurveJumpState* state) {
  const float duration = state->FireTrigger(state->_jumpData.jumpTrigger);
  AbstractUnit* unit = state->Unit();
  if (unit && state->_targetPositionProvider) {
    engine::Transform& body = unit->transform();
    // Read once at take-off, so the jump does not follow a target that moves later.
    const engine::Vector3 end = state->_targetPositionProvider->Position();
    const float distance = (end - body.position()).Magnitude();
    // The curve scales the height by distance: a jumpHeight of 2 and a curve value of 0.5 give 1.
    const float height = state->_jumpData.jumpHeight * state->_jumpData.jumpMaxHeightFunction.Evaluate(distance);
    state->_jumpSequence = engine::Sequence::Create();
    state->_jumpSequence.Join(engine::Tweens::MoveX(body, end.x, duration).SetEase(state->_jumpData.jumpAceleration))
        .Join(engine::Tweens::MoveZ(body, end.z, duration).SetEase(state->_jumpData.jumpAceleration))
        .Join(engine::Tweens::MoveY(body, height, duration).SetEase(state->_jumpData.jumpCurve))
        .SetLink(&unit->gameObject());
  }
  co_await engine::Seconds(duration);
}

void CurveJumpState::Finish() {
  if (_jumpSequence.IsValid() && _jumpSequence.IsActive() && !_jumpSequence.IsComplete()) _jumpSequence.Complete();
  // Dropping the handle leaves the destructor nothing to kill.
  _jumpSequence = {};
}

}  // namespace game
