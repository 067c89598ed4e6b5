#pragma once
// The remote-data service of builds without remote loading: always initialised; both calls
// answer true at once and nothing is fetched or applied.

#include "game/foundation/remote/IRemoteDataService.h"

namespace game {

class MockRemoteDataService : public IRemoteDataService {
 public:
  bool IsInitialized() const override { return true; }
  void Initialize(std::function<void(bool)> callback) override {
    if (callback) callback(true);
  }
  void LoadRemoteData(std::function<void(bool)> callback) override {
    if (callback) callback(true);
  }
};

}  // namespace game
