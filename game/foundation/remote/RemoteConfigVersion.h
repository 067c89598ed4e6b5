#pragma once
// The label of the configuration's version, sent with analytics events
// (remote key "v2_ConfigVersion").

#include <string>

#include "engine/json/FieldTable.h"
#include "game/foundation/config/TunableSettings.h"

namespace game {

struct RemoteConfigVersion : TunableSettings<RemoteConfigVersion> {
  std::string Version = "2.0.0";

  static const engine::FieldTable<RemoteConfigVersion>& JsonFields();
};

}  // namespace game
