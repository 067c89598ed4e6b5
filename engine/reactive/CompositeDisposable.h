#pragma once
// A list of subscriptions disposed together (a listener's "drop every subscription").
// Clear disposes them and keeps the list usable; Dispose does the same and marks the list
// disposed, so a subscription added afterwards is disposed at once. The destructor disposes.

#include <cstddef>
#include <vector>

#include "engine/reactive/Subscription.h"

namespace engine {

class CompositeDisposable {
 public:
  CompositeDisposable() = default;
  ~CompositeDisposable() { Dispose(); }
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;

  void Add(Subscription s);
  CompositeDisposable& operator+=(Subscription s) {
    Add(std::move(s));
    return *this;
  }
  void Clear();
  void Dispose();
  bool IsDisposed() const { return _disposed; }
  std::size_t Count() const { return _items.size(); }

 private:
  std::vector<Subscription> _items;
  bool _disposed = false;
};

}  // namespace engine
