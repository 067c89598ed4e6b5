/*
 * Reads and raises the play counters kept in the global store. Both operations fetch the store
 * pointer from ConfigData on each call and turn the counter type into its resource identifier, so
 * no count is held here. The names are part of the save keys and must stay stable for saved counts
 * to be found.
 */
#include "game/meta/ResourcesStatistic.h"

#include "engine/core/Debug.h"
#include "game/foundation/config/ConfigData.h"
#include "game/meta/IntResourcesService.h"

namespace game {

std::string CollectedResourceName(CollectedResource type) {
  switch (type) {
    case CollectedResource::KillEnemys: return "KillEnemys";
    case CollectedResource::KillBosses: return "KillBosses";
    case CollectedResource::DoAttacks: return "DoAttacks";
    case CollectedResource::CompleteLevels: return "CompleteLevels";
    case CollectedResource::MakeHits: return "MakeHits";
    case CollectedResource::UseSkills: return "UseSkills";
    case CollectedResource::UseUltimates: return "UseUltimates";
    case CollectedResource::CollectCash: return "CollectCash";
    case CollectedResource::OpenCases: return "OpenCases";
    case CollectedResource::OpenSkins: return "OpenSkins";
  }
  return std::to_string(static_cast<int>(type));
}

int ResourcesStatistic::GetResource(CollectedResource type) {
  IntResourcesService* store = ConfigData::Resources;
  if (!store) return 0;
  const ResourceId id = GetResourceId(type);
  // Asking first keeps a read of an unregistered counter a plain 0, without the error the store
  // reports for an unknown identifier.
  if (!store->Storage().IsRegistered(id)) return 0;
  return store->Amount(id);
}

// For example, MakeHits with 3 becomes Receive("resource_MakeHits", 3). Registration is not
// checked here, unlike in GetResource, so an unknown identifier is left to the store.
void ResourcesStatistic::AddResource(CollectedResource type, int value) {
  IntResourcesService* store = ConfigData::Resources;
  if (!store) {
    engine::Debug::LogError("ResourcesStatistic: no global resource store for " + GetResourceName(type));
    return;
  }
  store->ResourceOperations().Receive(GetResourceId(type), value);
}

}  // namespace game
