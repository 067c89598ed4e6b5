#pragma once
// The platform's in-app review flow.

#include <functional>

namespace game {

class IReviewService {
 public:
  virtual ~IReviewService() = default;
  // `requestResult` (may be empty) hears whether the flow could be requested.
  virtual void Request(std::function<void(bool)> requestResult) = 0;
};

}  // namespace game
