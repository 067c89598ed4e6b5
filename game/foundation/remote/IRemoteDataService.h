#pragma once
// Starts the remote-configuration platform and loads the remote settings.

#include <functional>

#include "game/foundation/utility/IInitializedService.h"

namespace game {

class IRemoteDataService : public IInitializedService {
 public:
  // Fetches and applies the remote settings; `callback` (may be empty) gets whether they were
  // loaded.
  virtual void LoadRemoteData(std::function<void(bool)> callback) = 0;
};

}  // namespace game
