/*
 * Sends an enabled pooled object back after hideTime when autoHide is set; disabling it resets it
 * and stops its coroutines.
 */
#include "game/foundation/ProgressivePoolObject.h"

#include "game/foundation/RoutineExtension.h"

namespace game {

void ProgressivePoolObject::OnEnable() {
  if (autoHide) RoutineExtension::WaitAndStart(*this, hideTime, [this] { ReturnElement(); });
}

void ProgressivePoolObject::OnDisable() {
  Reset();
  StopAllCoroutines();
}

}  // namespace game
