#pragma once
// An object of a ProgressivePool: activated with autoHide set, it deactivates itself after
// hideTime seconds (scaled time); whenever it is deactivated it stops its routines and goes
// back to its pool's free list.

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace game {

class ProgressivePool;

class OldPoolObject : public engine::Component {
 public:
  OldPoolObject() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }

  bool autoHide = true;
  float hideTime = 0.5f;
  engine::Ref<ProgressivePool> pool;

  virtual void Reset() {}

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
