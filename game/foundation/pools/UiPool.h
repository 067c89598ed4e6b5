#pragma once
// A SimplePool of UI pieces: copies are made under `parentRect` (the scene root when unset)
// and listed at once.

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/pools/SimplePool.h"

namespace game {

template <class T>
class UiPool : public SimplePool<T> {
 public:
  engine::Ref<engine::RectTransform> parentRect;

  T* Instantiate() override {
    T* o = this->CopyTemplate(parentRect ? &parentRect->transform() : nullptr);
    if (o) this->pool.emplace_back(o);
    return o;
  }
};

}  // namespace game
