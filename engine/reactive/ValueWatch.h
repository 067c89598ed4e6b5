#pragma once
// A value checked once per frame or per physics step (see ObserveEveryValueChanged.h).

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "engine/reactive/Subscription.h"

namespace engine {

class ReactiveModule;

// When a watch is checked: after the components' Update of each frame, or after their
// FixedUpdate in each physics step.
enum class FrameKind { Update, FixedUpdate };

namespace detail {

class ValueWatchBase : public SubscriptionState, public std::enable_shared_from_this<ValueWatchBase> {
 public:
  virtual void Check() = 0;
  // A driven watch is read only when queued: at its first check and after its source changed.
  bool Driven() const { return _driven; }

 protected:
  explicit ValueWatchBase(bool driven) : _driven(driven) {}
  // Asks the module for a check of this watch (a driven watch's source changed).
  void RequestCheck();
  // Tells the module a watch went, so its lists are swept.
  void NoteDisposed();

 private:
  friend class engine::ReactiveModule;
  bool _driven;
  bool _queued = false;           // waiting in the module's queue
  std::uint64_t _order = 0;       // place among all watches, by making; checks go in this order
  ReactiveModule* _module = nullptr;
  FrameKind _kind = FrameKind::Update;
};

template <class T>
class ValueWatch final : public ValueWatchBase {
 public:
  ValueWatch(std::function<T()> getter, std::function<void(const T&)> handler, bool driven = false)
      : ValueWatchBase(driven), _getter(std::move(getter)), _handler(std::move(handler)) {}
  ~ValueWatch() override { _source.Dispose(); }

  // For a driven watch: the subscription to its source's changes, ended with the watch.
  void SetSource(Subscription source) { _source = std::move(source); }
  // The source changed: the next check reads the getter.
  void SourceChanged() { RequestCheck(); }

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
    _source.Dispose();
    _getter = nullptr;
    _handler = nullptr;
    NoteDisposed();
  }

 private:
  std::function<T()> _getter;
  std::function<void(const T&)> _handler;
  std::optional<T> _last;
  Subscription _source;
};

}  // namespace detail
}  // namespace engine
