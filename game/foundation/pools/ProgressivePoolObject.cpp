/*
 * Starts a timed return on enabling when autoHide is set; disabling resets the object and stops
 * that wait.
 */
#include "game/foundation/pools/ProgressivePoolObject.h"

#include "game/foundation/routines/RoutineExtension.h"

namespace game {

void ProgressivePoolObject::OnEnable() {
  if (autoHide) RoutineExtension::WaitAndStart(*this, hideTime, [this] { ReturnElement(); });
}

void ProgressivePoolObject::OnDisable() {
  Reset();
  StopAllCoroutines();
}

}  // namespace game
