#pragma once
// The identifiers of the global store ("_GLOBAL_V1") and its defaults.
//
// InitDefaultResources(operations, cashSettings), in this order:
// 1. Set levelInSession 0 (levels won since the game started: 0 at every start);
// 2. TryInitialize level 1;
// 3. TryInitialize softCoins and Cash with cashSettings.softCoins, hardCoins and Gold with
//    cashSettings.hardCoins (hardCoins, Gold, Cash after softCoins); a start amount below 0
//    is logged as an error and taken as 0;
// 4. TryInitialize every identifier of All() with 0, in order; one that fails is logged and
//    the rest go on. Registered identifiers keep their values throughout.

#include <vector>

#include "game/meta/CashSettings.h"
#include "game/meta/IResourceOperations.h"
#include "game/meta/ResourceId.h"

namespace game {

struct GameResourcesList {
  static inline const ResourceId level{"currentGameLevelIndex1"};  // the level to play next, from 1
  static inline const ResourceId levelInSession{"levelInSession"};
  static inline const ResourceId totalPurchasedSkills{"totalPurchasedSkills"};
  static inline const ResourceId softCoins{"softCoins"};
  static inline const ResourceId hardCoins{"hardCoins"};
  static inline const ResourceId expToken{"expToken"};
  static inline const ResourceId Cash{"Cash"};
  static inline const ResourceId Gold{"Gold"};
  static inline const ResourceId Energy{"Energy"};
  static inline const ResourceId Skip{"Skip"};
  static inline const ResourceId Crystal1{"Crystal1"};
  static inline const ResourceId Crystal2{"Crystal2"};
  static inline const ResourceId Crystal3{"Crystal3"};
  static inline const ResourceId Crystal4{"Crystal4"};
  static inline const ResourceId Metal1{"Metal1"};
  static inline const ResourceId Metal2{"Metal2"};
  static inline const ResourceId Metal3{"Metal3"};
  static inline const ResourceId Metal4{"Metal4"};
  static inline const ResourceId Chip1{"Chip1"};
  static inline const ResourceId Chip2{"Chip2"};
  static inline const ResourceId Chip3{"Chip3"};
  static inline const ResourceId Chip4{"Chip4"};
  static inline const ResourceId XP{"XP"};

  // Every identifier above, in declaration order.
  static const std::vector<ResourceId>& All();

  static void InitDefaultResources(IResourceOperations<int>& operations, const CashSettings& cashSettings);
};

}  // namespace game
