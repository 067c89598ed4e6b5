/*
 * Runs a timed zoom as a coroutine that writes to the camera follow rig found on the parent
 * object, with at most one zoom kept running.
 */
#include "game/units/CameraZoomController.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/units/CameraFollow.h"

namespace game {

CameraFollow* CameraZoomController::Follow() {
  if (!followCamera)
    if (engine::Transform* parent = transform().parent()) followCamera = parent->gameObject().GetComponent<CameraFollow>();
  return followCamera.Get();
}

void CameraZoomController::Zoom(const ZoomSettings& settings) {
  if (!gameObject().activeInHierarchy() || !Follow()) return;
  // Two routines left running would both write the rig's Zoom each frame.
  if (_zoomRoutine.IsValid()) StopCoroutine(_zoomRoutine);
  _zoomRoutine = StartCoroutine(ZoomRoutine(this, settings));
}

// settings is taken by value because the routine outlives the caller's reference.
engine::Routine CameraZoomController::ZoomRoutine(CameraZoomController* self, ZoomSettings settings) {
  CameraFollow* follow = self->Follow();
  if (!follow) co_return;
  follow->ZoomToPlayer = settings.playerInFocus;
  const float start = engine::Time::realtimeSinceStartup();
  while (true) {
    // A duration of 0 or less gives 2, which ends the loop before the curve is read.
    const float t = settings.duration > 0 ? (engine::Time::realtimeSinceStartup() - start) / settings.duration : 2.0f;
    if (t > 1) break;
    follow->Zoom = settings.zoomCurve.Evaluate(t) * settings.zoom;
    co_await engine::NextFrame{};
  }
  follow->Zoom = 0;
  follow->ZoomToPlayer = false;
  self->_zoomRoutine = {};
}

}  // namespace game
