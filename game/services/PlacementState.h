#pragma once
// Where an ad placement stands: an ad is ready, being loaded, or neither.

namespace game {

enum class PlacementState {
  Loaded = 0,
  Loading = 1,
  NotReady = 2,
};

}  // namespace game
