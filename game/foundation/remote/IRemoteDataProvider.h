#pragma once
// The remote settings objects by remote key.

#include <string>
#include <utility>
#include <vector>

namespace game {

class IRemoteDataProvider {
 public:
  virtual ~IRemoteDataProvider() = default;
  // Each key with its settings' current JSON text, in key order.
  virtual std::vector<std::pair<std::string, std::string>> GetRemoteData() const = 0;
  // The platform's values are active: apply them to the settings objects.
  virtual void RemoteDataLoaded() = 0;
};

}  // namespace game
