#pragma once
// A service that starts asynchronously and says when it is ready.

#include <functional>

namespace game {

class IInitializedService {
 public:
  virtual ~IInitializedService() = default;
  virtual bool IsInitialized() const = 0;
  // `callback` (may be empty) gets whether the service is ready.
  virtual void Initialize(std::function<void(bool)> callback) = 0;
};

}  // namespace game
