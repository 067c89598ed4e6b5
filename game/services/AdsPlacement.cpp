/*
 * Moves a placement through its load states and logs each start and result of a load.
 */
#include "game/services/AdsPlacement.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"

namespace game {

void AdsPlacement::StartCache() {
  engine::Debug::Log("Start cache " + androidKey);
  if (state == PlacementState::NotReady) state = PlacementState::Loading;
}

void AdsPlacement::CacheResult(bool result) {
  engine::Debug::Log(engine::Format("Cache result of {0} is {1}", androidKey, result));
  state = result ? PlacementState::Loaded : PlacementState::NotReady;
}

void AdsPlacement::Shown() {
  // Back in NotReady, the placement can enter Loading at the next StartCache, which would leave
  // Loaded as it is.
  if (state == PlacementState::Loaded) state = PlacementState::NotReady;
}

}  // namespace game
