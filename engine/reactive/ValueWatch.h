#pragma once
// A value polled once per frame or per physics step (see ObserveEveryValueChanged.h).

#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "engine/reactive/Subscription.h"

namespace engine {

// When a watch is checked: after the components' Update of each frame, or after their
// FixedUpdate in each physics step.
enum class FrameKind { Update, FixedUpdate };

namespace detail {

class ValueWatchBase : public SubscriptionState {
 public:
  virtual void Check() = 0;
};

template <class T>
class ValueWatch final : public ValueWatchBase {
 public:
  ValueWatch(std::function<T()> getter, std::function<void(const T&)> handler)
      : _getter(std::move(getter)), _handler(std::move(handler)) {}

  // Reads the value and delivers it when it is the first read or differs from the last
  // one seen. A getter that throws is logged and the check skipped.
  void Check() override {
    if (!Usable() || !_getter) return;
    RunGuard guard(*this);
    std::optional<T> now;
    try {
      now.emplace(_getter());
    } catch (const std::exception& ex) {
      ReportSubscriberException(ex.what());
      return;
    } catch (...) {
      ReportSubscriberException("unknown exception");
      return;
    }
    if (_last && *_last == *now) return;
    _last = std::move(now);
    const T copy = *_last;
    try {
      if (_handler) _handler(copy);
    } catch (const std::exception& ex) {
      ReportSubscriberException(ex.what());
    } catch (...) {
      ReportSubscriberException("unknown exception");
    }
  }

 protected:
  void Release() override {
    _getter = nullptr;
    _handler = nullptr;
  }

 private:
  std::function<T()> _getter;
  std::function<void(const T&)> _handler;
  std::optional<T> _last;
};

}  // namespace detail
}  // namespace engine
