/*
 * Gathers the default event parameters from the session record and store given to Construct, and
 * from the configuration. The session values stay as they were handed over, while the level and
 * the version are looked up on every call.
 */
#include "game/services/VarkonAnalyticProvider.h"

#include "game/foundation/config/ConfigData.h"
#include "game/foundation/remote/RemoteConfigVersion.h"
#include "game/meta/GameResourcesList.h"
#include "game/meta/IntResourcesService.h"

namespace game {

// The store is kept as a plain pointer and must outlive its use here. Before this call the pointer
// is null, and the level is then reported as 0.
void VarkonAnalyticProvider::Construct(IntResourcesService* resourcesService, engine::SessionInfo session) {
  _resourcesService = resourcesService;
  _session = session;
}

engine::AnalyticsParams VarkonAnalyticProvider::GetDefaultStatistic() {
  engine::AnalyticsParams params;
  params.Set("session_count", _session.sessionCount);
  params.Set("session_isFirst", _session.isFirst);
  params.Set("config_version", ConfigData::GetOrDefault<RemoteConfigVersion>().Version);
  params.Set("CurrentLevel", _resourcesService ? _resourcesService->Amount(GameResourcesList::level) : 0);
  return params;
}

}  // namespace game
