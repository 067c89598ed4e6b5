#pragma once
// The review service bound at start-up. Least form: the desktop has no store review, so a
// request answers false at once.

#include "game/services/IReviewService.h"

namespace game {

class AndroidReviewService : public IReviewService {
 public:
  void Request(std::function<void(bool)> requestResult) override {
    if (requestResult) requestResult(false);
  }
};

}  // namespace game
