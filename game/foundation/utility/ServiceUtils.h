#pragma once
// Opens web links (store page, privacy policy, terms, social pages) with the system.
// Links can come from remote configuration, so only absolute http and https addresses with
// a host are opened (engine::IsSafeWebUrl); anything else is refused with an error naming
// the link and the host object, and OpenUrl returns false.

#include <string>

#include "engine/core/Object.h"

namespace game {

struct ServiceUtils {
  // `host` is the object asking (it names the log line); it may be nullptr.
  static bool OpenUrl(const engine::Object* host, const std::string& url);
};

}  // namespace game
