#pragma once
// Multicast events with the semantics game code was written against:
// - Raise works on a snapshot of the subscriber list: a handler added during a raise is
//   not called in it; a handler removed during it is still called in it. A nested raise
//   takes its own snapshot.
// - Duplicates are allowed and each one is called. Remove drops one occurrence, the last
//   added with that identity; removing something that is not there does nothing.
// - Identity is either the token Add returned, or (object, member function) for handlers
//   added with the member form.
// - A subscription given an owner (anything with an alive flag, see Object.h) is skipped
//   and pruned once that owner is destroyed, so no handler runs on a destroyed object.
// - A handler that throws is logged as an error; the rest of the snapshot still runs.
// Raising with nobody subscribed costs a branch. Raising does not allocate unless the
// list was changed since the previous raise (copy-on-write snapshot).

#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AliveFlag.h"

namespace engine {

void ReportEventHandlerException(const char* what);  // Log.cpp: logs an error

// Token of one subscription; 0 is never issued.
using EventToken = std::uint64_t;

// Identity of a member-function subscription: the object and the bytes of the pointer.
struct HandlerIdentity {
  const void* object = nullptr;
  unsigned char method[2 * sizeof(void*)] = {};
  std::size_t methodSize = 0;
  bool Matches(const HandlerIdentity& o) const {
    return object == o.object && methodSize == o.methodSize &&
           std::memcmp(method, o.method, methodSize) == 0;
  }
  template <class M>
  static HandlerIdentity Of(const void* obj, M m) {
    static_assert(sizeof(M) <= sizeof(method), "member pointer too large");
    HandlerIdentity id;
    id.object = obj;
    std::memcpy(id.method, &m, sizeof(M));
    id.methodSize = sizeof(M);
    return id;
  }
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Adds a handler; returns the token that removes it.
  EventToken Add(Handler h, AliveFlag owner = nullptr) {
    return Push(std::move(h), HandlerIdentity{}, std::move(owner));
  }
  // Adds obj->method as a handler; removed again with Remove(obj, method).
  template <class T, class R, class... P>
  EventToken Add(T* obj, R (T::*method)(P...), AliveFlag owner = nullptr) {
    return Push([obj, method](Args... a) { (obj->*method)(a...); }, HandlerIdentity::Of(obj, method),
                std::move(owner));
  }
  EventToken operator+=(Handler h) { return Add(std::move(h)); }

  // Removes the subscription with this token. Returns whether one was found.
  bool Remove(EventToken token) {
    if (!_list) return false;
    for (std::size_t i = _list->size(); i-- > 0;) {
      if ((*_list)[i].token == token) {
        Mutable().erase(_list->begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }
  // Removes the last-added occurrence of obj->method.
  template <class T, class R, class... P>
  bool Remove(T* obj, R (T::*method)(P...)) {
    if (!_list) return false;
    auto id = HandlerIdentity::Of(obj, method);
    for (std::size_t i = _list->size(); i-- > 0;) {
      if ((*_list)[i].identity.Matches(id)) {
        Mutable().erase(_list->begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }
  void Clear() { _list.reset(); }

  // Number of live subscriptions.
  std::size_t Count() const {
    std::size_t n = 0;
    if (_list)
      for (auto& e : *_list) n += (!e.owner || *e.owner) ? 1 : 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

  void Raise(Args... args) const {
    if (!_list || _list->empty()) return;
    std::shared_ptr<const std::vector<Entry>> snapshot = _list;  // keeps the list alive during the raise
    bool dead = false;
    for (const Entry& e : *snapshot) {
      if (e.owner && !*e.owner) {
        dead = true;
        continue;
      }
      try {
        e.handler(args...);
      } catch (const std::exception& ex) {
        ReportEventHandlerException(ex.what());
      } catch (...) {
        ReportEventHandlerException("unknown exception");
      }
    }
    if (dead) const_cast<Event*>(this)->PruneDead();
  }
  void operator()(Args... args) const { Raise(args...); }

 private:
  struct Entry {
    EventToken token;
    Handler handler;
    HandlerIdentity identity;
    AliveFlag owner;
  };

  EventToken Push(Handler h, HandlerIdentity id, AliveFlag owner) {
    EventToken t = ++_nextToken;
    Mutable().push_back(Entry{t, std::move(h), id, std::move(owner)});
    return t;
  }
  std::vector<Entry>& Mutable() {
    if (!_list) {
      _list = std::make_shared<std::vector<Entry>>();
    } else if (_list.use_count() > 1) {
      _list = std::make_shared<std::vector<Entry>>(*_list);  // a raise holds the old list
    }
    return *_list;
  }
  void PruneDead() {
    auto& v = Mutable();
    std::erase_if(v, [](const Entry& e) { return e.owner && !*e.owner; });
  }

  std::shared_ptr<std::vector<Entry>> _list;
  EventToken _nextToken = 0;
};

}  // namespace engine
