#pragma once
// A stream of values with no current value: OnNext calls every subscriber, in
// subscription order (subscribing delivers nothing). See ObserverList.h for the rules.

#include <cstddef>
#include <functional>

#include "engine/reactive/ObserverList.h"
#include "engine/reactive/Subscription.h"

namespace engine {

template <class T>
class Subject {
 public:
  Subject() = default;
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void OnNext(const T& value) { _observers.Notify(value); }
  Subscription Subscribe(std::function<void(const T&)> handler) const {
    return Subscription(_observers.Add(std::move(handler)));
  }
  std::size_t SubscriberCount() const { return _observers.Count(); }

 private:
  mutable detail::ObserverList<const T&> _observers;
};

}  // namespace engine
