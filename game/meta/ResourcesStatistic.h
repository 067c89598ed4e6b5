#pragma once
// The play counters in the global store (ConfigData::Resources): each counter is the integer
// under "resource_" + its name ("resource_MakeHits", saved as resource_MakeHits_GLOBAL_V1).
// Least form of the statistics: the operations the game flow and the counters' readers use.
// Without a global store, AddResource logs an error and GetResource gives 0.

#include <string>

#include "game/meta/CollectedResource.h"
#include "game/meta/ResourceId.h"

namespace game {

struct ResourcesStatistic {
  static std::string GetResourceName(CollectedResource type) { return "resource_" + CollectedResourceName(type); }
  static ResourceId GetResourceId(CollectedResource type) { return ResourceId(GetResourceName(type)); }
  static int GetResource(CollectedResource type);
  // Receive of `value` on the counter.
  static void AddResource(CollectedResource type, int value);
};

}  // namespace game
