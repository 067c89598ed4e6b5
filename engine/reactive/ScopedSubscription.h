#pragma once
// Owns a subscription and disposes it when it goes out of scope or is given another one.

#include <utility>

#include "engine/reactive/Subscription.h"

namespace engine {

class ScopedSubscription {
 public:
  ScopedSubscription() = default;
  ScopedSubscription(Subscription s) : _subscription(std::move(s)) {}
  ~ScopedSubscription() { _subscription.Dispose(); }
  ScopedSubscription(const ScopedSubscription&) = delete;
  ScopedSubscription& operator=(const ScopedSubscription&) = delete;
  ScopedSubscription(ScopedSubscription&& other) noexcept : _subscription(other.Release()) {}
  ScopedSubscription& operator=(ScopedSubscription&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ScopedSubscription& operator=(Subscription s) {
    Reset(std::move(s));
    return *this;
  }

  // Disposes the held subscription and holds `s` instead.
  void Reset(Subscription s = {}) {
    Subscription old = std::exchange(_subscription, std::move(s));
    old.Dispose();
  }
  // Lets go of the subscription without disposing it.
  Subscription Release() { return std::exchange(_subscription, Subscription{}); }
  const Subscription& Get() const { return _subscription; }

 private:
  Subscription _subscription;
};

}  // namespace engine
