#include "game/skills/states/MoveToCameraState.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/routine/Routine.h"
#include "engine/core/Time.h"
#include "game/units/AbstractMovement.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitState.h"

namespace game {

void MoveToCameraState::Enter(CameraFollow* const& camera, const MoveToCameraSettings& settings) {
  _followCamera = camera;
  _moveToCameraSettings = settings;
  if (AbstractUnit* unit = Unit())
    if (UnitState* state = unit->State()) state->State(UNITSTATE::WALK);
}

engine::Routine MoveToCameraState::Play() { return Run(this); }

engine::Routine MoveToCameraState::Run(MoveToCameraState* state) {
  // Give up when the walk gets no closer for a while (a wall or a body in the way): the
  // skill goes on from where the unit stands instead of walking on the spot for ever.
  float bestGap = std::numeric_limits<float>::max();
  float stuckFor = 0;
  while (true) {
    AbstractUnit* unit = state->Unit();
    CameraFollow* camera = state->_followCamera.Get();
    AbstractMovement* movement = unit ? unit->Movement() : nullptr;
    if (!camera || !movement) co_return;
    const CameraRect& area = camera->AreaBounds();
    const float offset = state->_moveToCameraSettings.ViewOffset;
    const float low = area.minX - offset;
    const float high = area.maxX + offset;
    const float x = unit->transform().position().x;
    if (x >= low && x <= high) co_return;
    const float goal = std::clamp(x, low, high);
    const float gap = std::abs(goal - x);
    if (gap < bestGap - kProgressStep) {
      bestGap = gap;
      stuckFor = 0;
    } else if ((stuckFor += engine::Time::deltaTime()) >= kGiveUpSeconds) {
      co_return;
    }
    movement->Move(engine::Vector2(goal > x ? 1.0f : -1.0f, 0), state->_moveToCameraSettings.Run,
                   state->_moveToCameraSettings.MoveSpeed);
    co_await engine::NextFrame{};
  }
}

void MoveToCameraState::StopMove() {
  AbstractUnit* unit = Unit();
  if (AbstractMovement* movement = unit ? unit->Movement() : nullptr) movement->StopMove();
}

}  // namespace game
