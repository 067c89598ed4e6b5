#pragma once
// Base of everything the scene owns (game objects and components), and Ref<T>, the weak
// handle every cross-object reference uses.
//
// Rules:
// - An object is alive from its creation until the deferred-destruction phase of the
//   frame in which Destroy was called. Between the call and that phase it is "pending":
//   it gets no more hooks, routine steps or query results, but Refs to it still resolve
//   so the step that destroyed it can finish.
// - After that phase every Ref to it reads as empty (Get() == nullptr, bool false).
// - Refs share a small alive flag with the object, so they stay safe to test after the
//   object's memory is gone, whichever engine owned it.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/AliveFlag.h"

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  virtual const std::string& GetName() const = 0;
  // A unique number for this object within the run (never reused).
  std::uint64_t GetInstanceID() const { return _instanceId; }
  // False once the object was destroyed (after the deferred phase).
  bool IsAlive() const { return *_alive; }
  // True from the Destroy call on.
  bool IsPendingDestroy() const { return _pendingDestroy; }
  // The shared flag Refs and owned event subscriptions test.
  AliveFlag GetAliveFlag() const { return _alive; }

 protected:
  friend class Engine;
  friend class GameObject;
  void MarkPendingDestroy() { _pendingDestroy = true; }
  void MarkDead() { *_alive = false; }

 private:
  std::shared_ptr<bool> _alive;
  std::uint64_t _instanceId;
  bool _pendingDestroy = false;
};

// Weak handle to an Object subclass. Reads as empty once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* obj) : _ptr(obj), _alive(obj ? static_cast<const Object*>(obj)->GetAliveFlag() : nullptr) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  // The object, or nullptr when none was set or it was destroyed.
  T* Get() const { return (_alive && *_alive) ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // True when the object exists and is not pending destruction.
  bool IsUsable() const {
    T* p = Get();
    return p && !static_cast<const Object*>(p)->IsPendingDestroy();
  }
  void Reset() {
    _ptr = nullptr;
    _alive.reset();
  }
  // Same target (two empty handles compare equal; a destroyed target equals empty).
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  T* _ptr = nullptr;
  AliveFlag _alive;
};

}  // namespace engine
