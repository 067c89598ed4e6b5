#pragma once
// Least form of the rate-us rules: a prompt is never due yet (the levels, days and
// once-per-run rules join with the rate screen), so TryShowRate does nothing.

#include "game/services/IRateGameService.h"
#include "game/services/IReviewService.h"

namespace game {

class IntResourcesService;

class RateGameService : public IRateGameService {
 public:
  RateGameService(IntResourcesService& resources, IReviewService& review) : _resources(&resources), _review(&review) {}

  bool NeedShowRate() const override { return false; }
  void TryShowRate() override {
    if (NeedShowRate()) _review->Request(nullptr);
  }

 private:
  IntResourcesService* _resources;
  IReviewService* _review;
};

}  // namespace game
