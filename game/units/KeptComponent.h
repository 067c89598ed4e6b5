#pragma once
// A component a unit's part keeps a handle to: looked up again only once the kept one is
// gone, so the common path reads its alive flag once.

#include "engine/core/Object.h"

namespace game {

template <class T, class Find>
T* KeptComponent(engine::Ref<T>& kept, Find find) {
  if (T* known = kept.Get()) return known;
  kept = find();
  return kept.Get();
}

}  // namespace game
