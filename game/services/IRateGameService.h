#pragma once
// The rate-us prompt: whether its rules allow a prompt now, and the prompt itself.

namespace game {

class IRateGameService {
 public:
  virtual ~IRateGameService() = default;
  virtual bool NeedShowRate() const = 0;
  // When allowed, records the prompt and starts the platform's review.
  virtual void TryShowRate() = 0;
};

}  // namespace game
