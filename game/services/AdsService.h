#pragma once
// The ads service the game binds; the rules are AbstractAdsService's.

#include "game/services/AbstractAdsService.h"

namespace game {

class AdsService : public AbstractAdsService {
 public:
  using AbstractAdsService::AbstractAdsService;
};

}  // namespace game
