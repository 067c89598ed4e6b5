#pragma once
// One ad placement (banner, interstitial or rewarded): its name in JSON, whether it is
// used, its ad unit on each platform, and its load state in this run.
//
// State: NotReady at creation.
//   StartCache()      logs "Start cache " + the android unit; NotReady -> Loading, others stay
//   CacheResult(ok)   logs "Cache result of {0} is {1}" (unit, "True"/"False");
//                     true -> Loaded, false -> NotReady, from any state
//   Shown()           Loaded -> NotReady, others stay
// The unit the game uses is always `androidKey` (Key() and ToString()).

#include <string>

#include "game/services/PlacementState.h"
#include "game/services/PlatformBool.h"

namespace game {

struct AdsPlacement {
  std::string placementKey = "PlaceName";
  PlatformBool enabled;
  std::string androidKey = "test";
  std::string iosKey = "test";
  std::string desktopKey = "test";
  PlacementState state = PlacementState::NotReady;

  bool IsEnabled() const { return enabled.Value(); }
  void SetEnabled(bool value) { enabled.SetValue(value); }
  const std::string& Key() const { return androidKey; }
  const std::string& ToString() const { return androidKey; }

  void StartCache();
  void CacheResult(bool result);
  void Shown();
};

}  // namespace game
