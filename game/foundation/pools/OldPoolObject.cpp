/*
 * Ties an object's hide timer and its return to the pool to being enabled and disabled.
 */
#include "game/foundation/pools/OldPoolObject.h"

#include "engine/scene/GameObject.h"
#include "game/foundation/pools/ProgressivePool.h"
#include "game/foundation/routines/RoutineExtension.h"

namespace game {

void OldPoolObject::OnEnable() {
  if (autoHide) RoutineExtension::WaitAndStart(*this, hideTime, [this] { gameObject().SetActive(false); });
}

void OldPoolObject::OnDisable() {
  // A hide still waiting must not fire after the object is reused.
  StopAllCoroutines();
  if (ProgressivePool* p = pool.Get()) p->Despawn(this);
}

}  // namespace game
