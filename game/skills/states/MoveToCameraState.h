#pragma once
// Walks the unit back into the camera's view: Enter(camera, settings) sets the unit WALK;
// Play, at once and then every frame: the range is the camera's area [xMin - ViewOffset,
// xMax + ViewOffset]; inside it (bounds included) it ends, else the unit moves toward the
// range (Move with the settings' Run and MoveSpeed) and waits a frame. Exit and Interrupt
// stop the movement. Ending without a move leaves the unit in WALK (the next state sets its
// own). Without a camera it ends at once. A walk that has not got 5 cm closer to the range
// for kGiveUpSeconds (a wall or a body in the way) ends too, where the unit stands.

#include "engine/core/Object.h"
#include "game/skills/IPayloadSkillState.h"
#include "game/skills/states/BaseSkillState.h"
#include "game/units/CameraFollow.h"

namespace game {

struct MoveToCameraSettings {
  float ViewOffset = 0;
  float MoveSpeed = 0;
  bool Run = false;
};

class MoveToCameraState : public IPayloadSkillState<CameraFollow*, MoveToCameraSettings>, public BaseSkillState {
 public:
  static constexpr float kGiveUpSeconds = 2;
  static constexpr float kProgressStep = 0.05f;

  explicit MoveToCameraState(AbstractUnit* unit) : BaseSkillState(unit) {}

  void Enter(CameraFollow* const& camera, const MoveToCameraSettings& settings) override;
  engine::Routine Play() override;
  void Exit() override { StopMove(); }
  void Interrupt() override { StopMove(); }

 private:
  static engine::Routine Run(MoveToCameraState* state);
  void StopMove();

  engine::Ref<CameraFollow> _followCamera;
  MoveToCameraSettings _moveToCameraSettings;
};

}  // namespace game
