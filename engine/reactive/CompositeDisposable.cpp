#include "engine/reactive/CompositeDisposable.h"

#include <utility>

namespace engine {

void CompositeDisposable::Add(Subscription s) {
  if (_disposed) {
    s.Dispose();
    return;
  }
  _items.push_back(std::move(s));
}

void CompositeDisposable::Clear() {
  // Taken out first: a released handler may add to this list while we dispose.
  std::vector<Subscription> items = std::exchange(_items, {});
  for (auto& s : items) s.Dispose();
}

void CompositeDisposable::Dispose() {
  _disposed = true;
  Clear();
}

}  // namespace engine
