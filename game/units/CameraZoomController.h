#pragma once
// A hit's zoom, on the camera: Zoom(settings) replaces a running zoom; ZoomToPlayer =
// playerInFocus; each frame, with t = real seconds since the start / duration, the follow
// rig's Zoom is zoomCurve(t) x zoom while t <= 1; then Zoom 0 and ZoomToPlayer off.

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "game/units/ZoomSettings.h"

namespace game {

class CameraFollow;

class CameraZoomController : public engine::Component {
 public:
  CameraZoomController() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  engine::Ref<CameraFollow> followCamera;

  void Zoom(const ZoomSettings& settings);

 private:
  static engine::Routine ZoomRoutine(CameraZoomController* self, ZoomSettings settings);
  CameraFollow* Follow();

  engine::RoutineHandle _zoomRoutine;
};

}  // namespace game
