#pragma once
// A pooled short visual effect (hit spark, dust). Taken from its pool, it returns itself
// `lifetime` seconds (scaled time) later; returned earlier, the pending return is dropped.
// Its routines run on a container hosted by the element itself.

#include <memory>

#include "game/foundation/pools/AbstractPoolableElement.h"
#include "game/foundation/routines/RoutineContainer.h"

namespace game {

class EffectPoolableElement : public AbstractPoolableElement {
 public:
  EffectPoolableElement();
  ~EffectPoolableElement() override;

  float lifetime = 1;

  void OnRetrieved() override;
  void OnReturned() override;
  IRoutineContainer& Routines() { return *_routines; }

 private:
  std::unique_ptr<RoutineContainer> _routines;
};

}  // namespace game
