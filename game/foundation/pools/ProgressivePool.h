#pragma once
// A Pool of OldPoolObject whose list is exactly its free objects: its copies know the pool
// (they come back on deactivation), and a spawned object is Reset and kept out of the list.

#include "game/foundation/pools/OldPoolObject.h"
#include "game/foundation/pools/Pool.h"

namespace game {

class ProgressivePool : public Pool<OldPoolObject> {
 public:
  using Pool<OldPoolObject>::Spawn;
  OldPoolObject* Instantiate() override;
  OldPoolObject* Spawn() override;
};

}  // namespace game
