#pragma once
// A pooled game object that goes back to its pool by itself: activated with autoHide set,
// it returns hideTime seconds (scaled time) later. Deactivating it calls Reset and cancels
// the pending return, so one returned by hand is not returned a second time.
// Subclasses that override OnEnable or OnDisable call these first.

#include "game/foundation/pools/PoolableElement.h"

namespace game {

class ProgressivePoolObject : public PoolableElement {
 public:
  bool autoHide = true;
  float hideTime = 0.5f;

  virtual void Reset() {}

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
