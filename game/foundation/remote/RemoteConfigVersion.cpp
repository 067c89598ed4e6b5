/*
 * The field table is built on the first call and the same one returned after that.
 */
#include "game/foundation/remote/RemoteConfigVersion.h"

namespace game {

const engine::FieldTable<RemoteConfigVersion>& RemoteConfigVersion::JsonFields() {
  static const auto table = engine::FieldTable<RemoteConfigVersion>().Field("Version", &RemoteConfigVersion::Version);
  return table;
}

}  // namespace game
