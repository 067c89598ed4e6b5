#pragma once
// A value that tells its subscribers about every change; the view handed to readers.
//
// Rules:
// - Subscribe calls the handler with the current value at once, inside the call, then
//   with every change, in subscription order.
// - Setting a value equal to the current one notifies nobody (types without == notify on
//   every set). SetValueAndForceNotify notifies anyway.
// - Handlers get a copy of the value taken when it was set. A handler that sets the value
//   again starts a new notification; the older one stops before its next subscriber, so
//   every subscriber ends on the latest value (it may miss the one in between).
// - See ObserverList.h for subscribing and disposing during a notification, and
//   Subscription.h for lifetimes.
// A ReadOnlyReactiveProperty made on its own holds a value that never changes.

#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>

#include "engine/reactive/ObserverList.h"
#include "engine/reactive/Subscription.h"

namespace engine {

template <class T>
class ReadOnlyReactiveProperty {
 public:
  explicit ReadOnlyReactiveProperty(T initial = T{}) : _value(std::move(initial)) {}
  virtual ~ReadOnlyReactiveProperty() = default;
  ReadOnlyReactiveProperty(const ReadOnlyReactiveProperty&) = delete;
  ReadOnlyReactiveProperty& operator=(const ReadOnlyReactiveProperty&) = delete;

  const T& Value() const { return _value; }

  // The current value now, then every change.
  Subscription Subscribe(std::function<void(const T&)> handler) const {
    auto node = _observers.Add(std::move(handler));
    const T current = _value;
    node->Invoke(current);
    return Subscription(node);
  }
  // Every change from now on, without the current value.
  Subscription SubscribeChanges(std::function<void(const T&)> handler) const {
    return Subscription(_observers.Add(std::move(handler)));
  }
  std::size_t SubscriberCount() const { return _observers.Count(); }

 protected:
  void Assign(T value, bool force) {
    if constexpr (std::equality_comparable<T>) {
      if (!force && _value == value) return;
    }
    _value = std::move(value);
    _observers.Supersede();
    const T copy = _value;
    _observers.Notify(copy);
  }

 private:
  T _value;
  mutable detail::ObserverList<const T&> _observers;
};

}  // namespace engine
