#pragma once
// The writable reactive value; its rules are in ReadOnlyReactiveProperty.h.

#include <utility>

#include "engine/reactive/ReadOnlyReactiveProperty.h"

namespace engine {

template <class T>
class ReactiveProperty : public ReadOnlyReactiveProperty<T> {
 public:
  explicit ReactiveProperty(T initial = T{}) : ReadOnlyReactiveProperty<T>(std::move(initial)) {}

  // Notifies the subscribers when the value differs from the current one.
  void SetValue(T value) { this->Assign(std::move(value), false); }
  ReactiveProperty& operator=(T value) {
    SetValue(std::move(value));
    return *this;
  }
  void SetValueAndForceNotify(T value) { this->Assign(std::move(value), true); }
};

}  // namespace engine
