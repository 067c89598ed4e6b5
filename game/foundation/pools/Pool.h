#pragma once
// A SimplePool whose copies are made under `parent` (the scene root when unset). A new copy
// is not listed: objects join the free list when despawned, or when made on start.

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/pools/SimplePool.h"

namespace game {

template <class T>
class Pool : public SimplePool<T> {
 public:
  engine::Ref<engine::GameObject> parent;

  T* Instantiate() override { return this->CopyTemplate(parent ? &parent->transform() : nullptr); }
  // Whether any listed object is active in the hierarchy.
  bool HasActive() const { return !this->Active().empty(); }
};

}  // namespace game
