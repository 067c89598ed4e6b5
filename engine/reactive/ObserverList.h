#pragma once
// The subscriber list behind reactive values, collections and subjects.
//
// - Notify works on a snapshot: a subscriber added during a notification is not called in
//   it; one disposed during it is skipped if not yet reached.
// - Supersede marks a newer value: a notification still running for an older one stops
//   before its next subscriber (the newer notification has reached them all), so every
//   subscriber ends on the latest value.
// - Destroying the list during a notification stops that notification safely.
// - A subscriber that throws is logged; the rest still run.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/reactive/Subscription.h"

namespace engine::detail {

template <class... Args>
class ObserverList {
 public:
  using Node = HandlerState<Args...>;

  ObserverList() : _shared(std::make_shared<Shared>()) {}
  ~ObserverList() { _shared->closed = true; }
  ObserverList(const ObserverList&) = delete;
  ObserverList& operator=(const ObserverList&) = delete;

  std::shared_ptr<Node> Add(std::function<void(Args...)> handler) {
    auto node = std::make_shared<Node>(std::move(handler));
    auto& list = Mutable(*_shared);
    std::erase_if(list, [](const std::shared_ptr<Node>& n) { return n->IsDisposed(); });
    list.push_back(node);
    return node;
  }

  void Supersede() { ++_shared->version; }

  void Notify(Args... args) {
    std::shared_ptr<Shared> shared = _shared;  // outlives this list if a subscriber destroys its owner
    auto snapshot = shared->list;
    if (!snapshot) return;
    const std::uint64_t version = shared->version;
    bool sawDisposed = false;
    for (const auto& node : *snapshot) {
      if (shared->closed || shared->version != version) break;
      if (!node->Usable()) {
        sawDisposed = true;
        continue;
      }
      node->Invoke(args...);
      sawDisposed = sawDisposed || node->IsDisposed();
    }
    snapshot.reset();
    if (sawDisposed && !shared->closed) {
      auto& list = Mutable(*shared);
      std::erase_if(list, [](const std::shared_ptr<Node>& n) { return n->IsDisposed(); });
    }
  }

  // Subscribers that can still be called.
  std::size_t Count() const {
    std::size_t n = 0;
    if (_shared->list)
      for (const auto& node : *_shared->list) n += (!node->IsDisposed() && !node->OwnerGone()) ? 1 : 0;
    return n;
  }

 private:
  using List = std::vector<std::shared_ptr<Node>>;
  struct Shared {
    std::shared_ptr<List> list;
    std::uint64_t version = 0;
    bool closed = false;
  };
  // Copy-on-write: a running notification keeps the list it started with.
  static List& Mutable(Shared& s) {
    if (!s.list)
      s.list = std::make_shared<List>();
    else if (s.list.use_count() > 1)
      s.list = std::make_shared<List>(*s.list);
    return *s.list;
  }

  std::shared_ptr<Shared> _shared;
};

}  // namespace engine::detail
