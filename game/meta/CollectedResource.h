#pragma once
// The play counters kept in the global store, each under "resource_" + the value's name.

#include <string>

namespace game {

enum class CollectedResource {
  KillEnemys = 0,
  KillBosses = 1,
  DoAttacks = 2,
  CompleteLevels = 3,
  MakeHits = 4,
  UseSkills = 5,
  UseUltimates = 6,
  CollectCash = 7,
  OpenCases = 8,
  OpenSkins = 9,
};

// "KillEnemys", ...; the number in decimal for a value outside the list.
std::string CollectedResourceName(CollectedResource type);

}  // namespace game
