/*
 * Converts the ads settings to JSON and back, reading them from a content file or from remote
 * text. LoadContent and ParseData differ in source and in how they report trouble, but both hand
 * the parsed value to Node(node), which writes straight into the live fields. Nothing is rolled
 * back, so a false result can leave some fields new and others old.
 */
#include "game/services/AdsData.h"

#include <cmath>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/foundation/utility/TypeName.h"

namespace game {

namespace {
void WarnParse(const std::string& what) {
  engine::Debug::LogWarning(engine::Format("Error while parse remote data in {0} {1}", FullTypeName<AdsData>(), what));
}
// The shared static null gives a missing key and an explicit null the same path in the caller.
// Otherwise the result refers into `node` and must not outlive it.
const engine::Json& MemberOrNull(const engine::Json& node, const char* key) {
  static const engine::Json null;
  auto it = node.find(key);
  return it == node.end() ? null : *it;
}
}  // namespace

AdsData::AdsData() {
  EnabledAds.SetValue(true);
  EnabledAds.ios = true;
  // These keys name the entries in PlacementsToJson and PlacementsFromJson. Node uses its own
  // literals, so changing a key here leaves the settings form as it was.
  Banner.placementKey = "Banner";
  Interstitial.placementKey = "Interstitial";
  Rewarded.placementKey = "Rewarded";
  for (AdsPlacement* p : {&Banner, &Interstitial, &Rewarded}) {
    p->SetEnabled(true);
    p->enabled.ios = true;
  }
}

engine::Json AdsData::Node() const {
  engine::Json node = engine::Json::object();
  node["EnableAds"] = EnabledAds.GetJson();
  node["InterstitialDelay"] = InterstitialDelay;
  node["Banner"] = Banner.enabled.GetJson();
  node["Interstitial"] = Interstitial.enabled.GetJson();
  node["Rewarded"] = Rewarded.enabled.GetJson();
  return node;
}

bool AdsData::Node(const engine::Json& node) {
  if (!node.is_object()) {
    WarnParse(std::string("expected an object, found ") + engine::JsonKindName(&node));
    return false;
  }
  if (!EnabledAds.SetJson(MemberOrNull(node, "EnableAds"))) return false;
  const engine::Json& delay = MemberOrNull(node, "InterstitialDelay");
  if (delay.is_null()) {
    InterstitialDelay = 0;
  } else if (delay.is_number()) {
    const double seconds = delay.get<double>();
    // Converting a double outside int's range is undefined, so the limits are tested before the
    // cast. The cast drops the fraction: 12.9 gives 12, while 1e12 gives the largest int.
    if (!std::isfinite(seconds)) InterstitialDelay = 0;
    else if (seconds >= std::numeric_limits<int>::max()) InterstitialDelay = std::numeric_limits<int>::max();
    else if (seconds <= std::numeric_limits<int>::min()) InterstitialDelay = std::numeric_limits<int>::min();
    else InterstitialDelay = static_cast<int>(seconds);
  } else {
    WarnParse(std::string("InterstitialDelay: expected a number, found ") + engine::JsonKindName(&delay));
    return false;
  }
  if (!Banner.enabled.SetJson(MemberOrNull(node, "Banner"))) return false;
  if (!Interstitial.enabled.SetJson(MemberOrNull(node, "Interstitial"))) return false;
  return Rewarded.enabled.SetJson(MemberOrNull(node, "Rewarded"));
}

bool AdsData::LoadContent(const std::string& path) {
  std::string error;
  auto node = engine::ReadJsonFile(path, &error);
  if (!node) {
    engine::Debug::LogError(error);
    return false;
  }
  if (Node(*node)) return true;
  engine::Debug::LogError(path + ": $: expected the ads settings object (see the warning above)");
  return false;
}

bool AdsData::ParseData(const std::string& data) {
  std::string error;
  auto node = engine::ParseJson(data, &error);
  if (!node) {
    WarnParse(error);
    return false;
  }
  return Node(*node);
}

std::string AdsData::GetSettings() const {
  const std::string text = Node().dump();
  engine::Debug::LogWarning(engine::Format("AdsData\n{0}", text));
  return text;
}

// Null entries are skipped. Placements with the same key share one entry, where the last one's
// flags win.
engine::Json AdsData::PlacementsToJson(const std::vector<const AdsPlacement*>& placements) {
  engine::Json node = engine::Json::object();
  for (const AdsPlacement* p : placements)
    if (p) node[p->placementKey] = p->enabled.GetJson();
  return node;
}

void AdsData::PlacementsFromJson(const std::vector<AdsPlacement*>& placements, const engine::Json& node) {
  if (!node.is_object()) {
    // The replace handler keeps dump from throwing on invalid UTF-8, so the damaged value can
    // still be logged.
    engine::Debug::LogWarning(engine::Format("Json data is damaged : {0}",
                                             node.dump(-1, ' ', false, engine::Json::error_handler_t::replace)));
    return;
  }
  for (AdsPlacement* p : placements) {
    if (!p) continue;
    auto it = node.find(p->placementKey);
    // The result is not checked: unlike in Node, a damaged entry does not stop the placements
    // after it.
    if (it != node.end()) p->enabled.SetJson(*it);
  }
}

}  // namespace game
