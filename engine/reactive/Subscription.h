#pragma once
// The handle of one subscription to a reactive value, collection, subject or watch.
//
// Rules:
// - Dispose ends it: its handler is never called again, even by a notification that is
//   running now (a later subscriber of that notification that was disposed is skipped).
//   Disposing twice, an empty handle, or after the source is gone does nothing.
// - The handler (and what it captured) is released at disposal, or right after it returns
//   when it disposes itself while running.
// - Dropping the handle does not dispose it (use ScopedSubscription or CompositeDisposable
//   for that). Copies are handles to the same subscription.
// - AddTo(owner) ties it to a scene object or component: once the owner is destroyed the
//   handler is never called, and the subscription is disposed at its next delivery or, with
//   the ReactiveModule installed, at the latest in the module's next per-frame tick.

#include <functional>
#include <memory>

#include "engine/core/AliveFlag.h"

namespace engine {

class Object;
class CompositeDisposable;

namespace detail {

void ReportSubscriberException(const char* what);  // logs an error

class SubscriptionState {
 public:
  virtual ~SubscriptionState() = default;
  void Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_running == 0) Release();
  }
  bool IsDisposed() const { return _disposed; }
  // Whether the handler may run now; one whose owner is gone is disposed here.
  bool Usable() {
    if (_disposed) return false;
    if (_owner && !*_owner) {
      Dispose();
      return false;
    }
    return true;
  }
  bool OwnerGone() const { return _owner && !*_owner; }
  void SetOwner(AliveFlag owner) { _owner = std::move(owner); }

 protected:
  // Frees the handler; never called while it runs.
  virtual void Release() = 0;
  // Held while the handler runs, so a self-disposal frees it only afterwards.
  class RunGuard {
   public:
    explicit RunGuard(SubscriptionState& s) : _s(s) { ++_s._running; }
    ~RunGuard() {
      if (--_s._running == 0 && _s._disposed) _s.Release();
    }
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

   private:
    SubscriptionState& _s;
  };

 private:
  AliveFlag _owner;
  int _running = 0;
  bool _disposed = false;
};

// A subscription that calls one handler with the source's arguments.
template <class... Args>
class HandlerState final : public SubscriptionState {
 public:
  explicit HandlerState(std::function<void(Args...)> handler) : _handler(std::move(handler)) {}
  // Calls the handler unless disposed; a throwing handler is logged.
  void Invoke(Args... args) {
    if (!Usable() || !_handler) return;
    RunGuard guard(*this);
    try {
      _handler(args...);
    } catch (const std::exception& ex) {
      ReportSubscriberException(ex.what());
    } catch (...) {
      ReportSubscriberException("unknown exception");
    }
  }

 protected:
  void Release() override { _handler = nullptr; }

 private:
  std::function<void(Args...)> _handler;
};

}  // namespace detail

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::shared_ptr<detail::SubscriptionState> state) : _state(std::move(state)) {}

  void Dispose() const {
    if (_state) _state->Dispose();
  }
  // True once disposed (an empty handle reads as disposed).
  bool IsDisposed() const { return !_state || _state->IsDisposed(); }

  // Ends the subscription when `owner` is destroyed. One owner per subscription: a later
  // AddTo(owner) replaces the earlier. No owner, or one already destroyed, disposes it now.
  Subscription AddTo(const Object* owner) const;
  Subscription AddTo(const Object& owner) const { return AddTo(&owner); }
  // Hands it to a list that disposes it with the others.
  Subscription AddTo(CompositeDisposable& list) const;

 private:
  std::shared_ptr<detail::SubscriptionState> _state;
};

}  // namespace engine
