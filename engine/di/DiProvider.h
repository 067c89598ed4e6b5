#pragma once
// Internals of the container: what one binding makes and holds. Game code uses
// DiContainer and BindingBuilder instead.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/di/BindingId.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/TypeKey.h"

namespace engine {

class DiContainer;

namespace detail {

// Turns a pointer to the made object into a pointer to one of its bases.
using DiCaster = void* (*)(void*);

template <class To, class From>
void* DiCast(void* p) {
  return static_cast<To*>(static_cast<From*>(p));
}

// A made object: owned (or borrowed, with a no-op deleter) and, for scene objects, the
// alive flag that tells whether it was destroyed since.
struct DiMade {
  std::shared_ptr<void> object;
  AliveFlag alive;
};

template <class R>
DiMade MakeDiMade(std::shared_ptr<R> p) {
  DiMade m;
  if constexpr (std::is_base_of_v<Object, R>) {
    if (p) m.alive = static_cast<const Object*>(p.get())->GetAliveFlag();
  }
  m.object = std::shared_ptr<void>(p, const_cast<void*>(static_cast<const void*>(p.get())));
  return m;
}

// The default recipe of T: a factory registered for T, else T(DiContainer&), else T().
// Defined in DiContainer.h.
template <class T>
std::shared_ptr<T> DiDefaultMake(DiContainer& container);

// One recipe and its product, shared by every contract of one Bind call.
struct DiProvider {
  std::string implName;
  std::function<DiMade(DiContainer&)> make;  // empty: nothing to make, see `error`
  std::string error;
  DiCaster toInitializable = nullptr;
  DiCaster toDisposable = nullptr;
  bool transient = false;
  bool nonLazy = false;
  bool fromInstance = false;
  DiContainer* owner = nullptr;  // the container whose bindings feed the recipe

  DiMade instance;                  // the single instance, once made
  std::vector<DiMade> transients;   // transient objects handed out as raw pointers
  bool making = false;
  bool initialized = false;
  bool disposed = false;

  template <class R>
  void SetImplementation() {
    implName = TypeNameOf<R>();
    toInitializable = nullptr;
    toDisposable = nullptr;
    if constexpr (std::is_base_of_v<IInitializable, R>) toInitializable = &DiCast<IInitializable, R>;
    if constexpr (std::is_base_of_v<IDisposable, R>) toDisposable = &DiCast<IDisposable, R>;
  }
};

// One contract (type + id) under which a provider's object is found.
struct DiBinding {
  TypeKey contract = nullptr;
  std::string contractName;
  BindingId id;
  DiCaster cast = nullptr;
  std::shared_ptr<DiProvider> provider;
};

}  // namespace detail
}  // namespace engine
