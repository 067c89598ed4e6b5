#pragma once
// A list that tells its subscribers about additions, removals, replacements and resets.
//
// Rules:
// - Every change notifies synchronously, before the changing call returns, in subscription
//   order; then, when the count changed, the count subscribers are told the new count.
// - Subscribing delivers nothing for the items already there.
// - Events carry copies, so handlers may change the collection; their indices are those at
//   the time of the change.
// - Replacing an item always notifies, even with an equal value; Clear always raises a reset.
// - An index out of range is logged as an error and changes nothing.
// See ObserverList.h for subscribing and disposing during a notification.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/reactive/ObserverList.h"
#include "engine/reactive/Subscription.h"

namespace engine {

template <class T>
struct CollectionAddEvent {
  std::size_t index;
  T value;
};
template <class T>
struct CollectionRemoveEvent {
  std::size_t index;
  T value;
};
template <class T>
struct CollectionReplaceEvent {
  std::size_t index;
  T oldValue;
  T newValue;
};

template <class T>
class ReactiveCollection {
 public:
  ReactiveCollection() = default;
  explicit ReactiveCollection(std::vector<T> items) : _items(std::move(items)) {}
  ReactiveCollection(const ReactiveCollection&) = delete;
  ReactiveCollection& operator=(const ReactiveCollection&) = delete;

  std::size_t Count() const { return _items.size(); }
  bool Empty() const { return _items.empty(); }
  const T& operator[](std::size_t index) const { return _items[index]; }
  const std::vector<T>& Items() const { return _items; }
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }
  bool Contains(const T& item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }
  std::optional<std::size_t> IndexOf(const T& item) const {
    auto it = std::find(_items.begin(), _items.end(), item);
    if (it == _items.end()) return std::nullopt;
    return static_cast<std::size_t>(it - _items.begin());
  }

  void Add(T item) { InsertAt(_items.size(), std::move(item)); }
  void Insert(std::size_t index, T item) {
    if (index > _items.size()) return OutOfRange("Insert", index);
    InsertAt(index, std::move(item));
  }
  // Removes the first equal item; false when there is none.
  bool Remove(const T& item) {
    auto at = IndexOf(item);
    return at && RemoveAt(*at);
  }
  bool RemoveAt(std::size_t index) {
    if (index >= _items.size()) {
      OutOfRange("RemoveAt", index);
      return false;
    }
    CollectionRemoveEvent<T> e{index, std::move(_items[index])};
    _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(index));
    _remove.Notify(e);
    CountChanged();
    return true;
  }
  void SetItem(std::size_t index, T item) {
    if (index >= _items.size()) return OutOfRange("SetItem", index);
    CollectionReplaceEvent<T> e{index, std::exchange(_items[index], item), item};
    _replace.Notify(e);
  }
  void Clear() {
    const bool had = !_items.empty();
    _items.clear();
    _reset.Notify();
    if (had) CountChanged();
  }

  Subscription ObserveAdd(std::function<void(const CollectionAddEvent<T>&)> handler) const {
    return Subscription(_add.Add(std::move(handler)));
  }
  Subscription ObserveRemove(std::function<void(const CollectionRemoveEvent<T>&)> handler) const {
    return Subscription(_remove.Add(std::move(handler)));
  }
  Subscription ObserveReplace(std::function<void(const CollectionReplaceEvent<T>&)> handler) const {
    return Subscription(_replace.Add(std::move(handler)));
  }
  Subscription ObserveReset(std::function<void()> handler) const { return Subscription(_reset.Add(std::move(handler))); }
  Subscription ObserveCountChanged(std::function<void(std::size_t)> handler) const {
    return Subscription(_count.Add(std::move(handler)));
  }

 private:
  void InsertAt(std::size_t index, T item) {
    _items.insert(_items.begin() + static_cast<std::ptrdiff_t>(index), item);
    CollectionAddEvent<T> e{index, std::move(item)};
    _add.Notify(e);
    CountChanged();
  }
  void CountChanged() { _count.Notify(_items.size()); }
  void OutOfRange(const char* op, std::size_t index) const {
    Debug::LogError("ReactiveCollection." + std::string(op) + ": index " + std::to_string(index) +
                    " is out of range (count " + std::to_string(_items.size()) + ")");
  }

  std::vector<T> _items;
  mutable detail::ObserverList<const CollectionAddEvent<T>&> _add;
  mutable detail::ObserverList<const CollectionRemoveEvent<T>&> _remove;
  mutable detail::ObserverList<const CollectionReplaceEvent<T>&> _replace;
  mutable detail::ObserverList<> _reset;
  mutable detail::ObserverList<std::size_t> _count;
};

}  // namespace engine
