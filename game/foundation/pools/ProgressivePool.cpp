/*
 * Adds two steps to the base pool: new copies learn their pool, and spawned ones are reset and
 * leave the list.
 */
#include "game/foundation/pools/ProgressivePool.h"

#include <algorithm>

namespace game {

OldPoolObject* ProgressivePool::Instantiate() {
  OldPoolObject* o = Pool<OldPoolObject>::Instantiate();
  if (o) o->pool = this;
  return o;
}

OldPoolObject* ProgressivePool::Spawn() {
  OldPoolObject* o = Pool<OldPoolObject>::Spawn();
  if (!o) return nullptr;
  o->Reset();
  std::erase_if(pool, [o](const engine::Ref<OldPoolObject>& r) { return r.Get() == o; });
  return o;
}

}  // namespace game
