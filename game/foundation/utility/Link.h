#pragma once
// A component that opens its `url` (for a button's click), through ServiceUtils::OpenUrl,
// so an unsafe link is refused and logged.

#include <string>

#include "engine/scene/Component.h"
#include "game/foundation/utility/ServiceUtils.h"

namespace game {

class Link : public engine::Component {
 public:
  Link() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  std::string url;

  bool OpenUrl() { return ServiceUtils::OpenUrl(this, url); }
};

}  // namespace game
