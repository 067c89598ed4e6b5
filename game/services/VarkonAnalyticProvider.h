#pragma once
// The bound provider of default parameters. Every event gets, built afresh, in this order:
//   "session_count"    64-bit int  the count of application runs on this device
//   "session_isFirst"  bool        whether this run is the first
//   "config_version"   text        RemoteConfigVersion.Version of the configuration
//   "CurrentLevel"     int         "currentGameLevelIndex1" of the global store (0 without a store)

#include "engine/platform/SessionInfo.h"
#include "game/services/AbstractAnalyticProvider.h"

namespace game {

class IntResourcesService;

class VarkonAnalyticProvider : public AbstractAnalyticProvider {
 public:
  // `session` is this run's, as the start-up recorded it.
  void Construct(IntResourcesService* resourcesService, engine::SessionInfo session = {});

  engine::AnalyticsParams GetDefaultStatistic() override;

 private:
  IntResourcesService* _resourcesService = nullptr;
  engine::SessionInfo _session;
};

}  // namespace game
