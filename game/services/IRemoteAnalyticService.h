#pragma once
// The second analytics sender, over the remote-configuration platform's analytics.

#include <string>

#include "engine/platform/AnalyticsParams.h"
#include "game/foundation/utility/IInitializedService.h"

namespace game {

class IRemoteAnalyticService : public IInitializedService {
 public:
  // `args` null: the event goes by its name alone.
  virtual void SendEvent(const std::string& eventId, const engine::AnalyticsParams* args) = 0;
};

}  // namespace game
