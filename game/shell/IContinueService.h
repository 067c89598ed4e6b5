#pragma once
// The revive offer after the hero's death.

#include <functional>

namespace game {

class IContinueService {
 public:
  virtual ~IContinueService() = default;
  virtual void Reset() = 0;
  virtual bool CanContinue() const = 0;
  // Starts the rewarded ad for a revive; `request` hears true when the revive is granted.
  virtual void ContinueRequest(std::function<void(bool)> request) = 0;
};

}  // namespace game
