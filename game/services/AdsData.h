#pragma once
// The ads settings: the interval between interstitials and the three placements. Remote
// configuration changes them (key "v2_adsData") through their own JSON form, keys in this
// order:
//   {"EnableAds":{"ios":..,"android":..,"desktop":..},   EnabledAds (carried; no rule reads it)
//    "InterstitialDelay":30,                             seconds; an absent key sets 0
//    "Banner":{...}, "Interstitial":{...}, "Rewarded":{...}}   each placement's `enabled`
// Applying a node goes key by key, in that order, and stops at the first damaged value with a
// warning, keeping what was read before it: a damaged flag object logs "Json data is
// damaged : {0}"; an "InterstitialDelay" that is not a number logs "Error while parse remote
// data in {0} {1}" (type name, what was wrong). Text that is not JSON logs the latter and
// changes nothing. GetSettings() logs "AdsData\n{0}" with the JSON as a warning and returns it.
//
// The defaults stand in for the settings asset until content provides one: delay 30 s, the
// placements "Banner", "Interstitial" and "Rewarded", all enabled, with the unit "test".

#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/foundation/config/ITunableSettings.h"
#include "game/services/AdsPlacement.h"
#include "game/services/PlatformBool.h"

namespace game {

class AdsData : public ITunableSettings {
 public:
  AdsData();

  PlatformBool EnabledAds;
  int InterstitialDelay = 30;
  AdsPlacement Banner;
  AdsPlacement Interstitial;
  AdsPlacement Rewarded;

  engine::Json Node() const override;
  bool Node(const engine::Json& node) override;
  bool ParseData(const std::string& data) override;
  std::string GetSettings() const override;
  // Reads the ads settings content file (the same form); an unreadable or damaged file logs an
  // error naming it and keeps what was read before the damage.
  bool LoadContent(const std::string& path);

  // {placementKey: enabled flags, ...} for the given placements, in order.
  static engine::Json PlacementsToJson(const std::vector<const AdsPlacement*>& placements);
  // Each placement whose key is in `node` takes its flags from there; the others keep theirs.
  static void PlacementsFromJson(const std::vector<AdsPlacement*>& placements, const engine::Json& node);
};

}  // namespace game
