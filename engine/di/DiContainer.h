#pragma once
// The dependency-injection container: bindings from a type (and optional id) to an object,
// recipes written as C++ factory functions, services started and ended in binding order,
// and sub-containers that fall back to their parent.
//
// Rules:
// - Bind<Ts...>() binds one recipe under every type listed; see BindingBuilder.h. Bindings
//   are single instances unless AsTransient; a single object is made on first resolve
//   (or by InitializeAll when NonLazy) and kept until the container is destroyed.
// - A recipe runs in the container that holds the binding, so a parent's service never
//   takes a child's bindings. The default recipe of T is the factory registered for T
//   (here or in a parent), else T(DiContainer&), else T().
// - Resolve<T>(id) looks here first, then up the parents: a child's binding shadows its
//   parent's. It never throws: a missing binding, a recipe that throws or makes nothing,
//   a destroyed scene object and a circular dependency each log an error naming the type
//   and id, and give nullptr. TryResolve is silent when nothing is bound. With several
//   bindings of one type and id in one container, the first bound wins (with a warning).
// - Resolving DiContainer itself gives the container asked, unless something is bound as it.
// - Transient objects resolved as raw pointers are kept by the container until it goes;
//   through ResolveShared they are the caller's. The container never initialises or
//   disposes transient objects.
// - InitializeAll: first makes every NonLazy single binding, in binding order; then calls
//   Initialize on every single binding that implements IInitializable, in binding order,
//   making it if needed. Each object is initialised once, whatever the number of types it
//   is bound as and the number of InitializeAll calls (a later call starts only what was
//   bound since). Bindings of sub-containers are theirs to start.
// - DisposeAll (also run by the destructor): calls Dispose on every made single object
//   that implements IDisposable, in reverse binding order, once each. The destructor then
//   releases the objects in reverse order of making.
// - Create<T>() makes a new object on demand (game states: a fresh one per entry) with the
//   factory registered for T, else T's constructor as above; the caller owns it.
// - Install runs installers in the order given; one that throws is logged and the next runs.
// - A sub-container must not outlive its parent; if it does, lookups that would reach the
//   parent log an error instead.
// - Main thread only.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/di/BindingBuilder.h"
#include "engine/di/BindingId.h"
#include "engine/di/DiProvider.h"
#include "engine/di/Installer.h"
#include "engine/di/TypeKey.h"

namespace engine {

class GameObject;

class DiContainer {
 public:
  DiContainer();
  ~DiContainer();
  DiContainer(const DiContainer&) = delete;
  DiContainer& operator=(const DiContainer&) = delete;

  // Bindings. The implementation defaults to the last type when it derives from the others.
  template <class... Contracts>
  BindingBuilder<Contracts...> Bind() {
    auto provider = std::make_shared<detail::DiProvider>();
    provider->owner = this;
    const std::size_t first = _bindings.size();
    ((_bindings.push_back(detail::DiBinding{TypeKeyOf<Contracts>(), TypeNameOf<Contracts>(), {}, nullptr, provider})), ...);
    return BindingBuilder<Contracts...>(_bindings, first, provider);
  }
  // Binds a copy of a value (a flag, a name, a settings record) as T.
  template <class T>
  BindingBuilder<T> BindInstance(T value) {
    auto b = Bind<T>();
    b.FromInstance(std::make_shared<T>(std::move(value)));
    return b;
  }

  // The recipe Create<T> and the default binding of T use. Replaces an earlier one here;
  // shadows one of a parent.
  template <class T>
  void RegisterFactory(std::function<std::unique_ptr<T>(DiContainer&)> factory) {
    for (auto& f : _factories)
      if (f.type == TypeKeyOf<T>()) {
        f.factory = std::make_shared<FactoryOf<T>>(std::move(factory));
        return;
      }
    _factories.push_back({TypeKeyOf<T>(), std::make_shared<FactoryOf<T>>(std::move(factory))});
  }
  // A new T made on demand; nullptr (with an error) when it cannot be made.
  template <class T>
  std::unique_ptr<T> Create() {
    for (DiContainer* c = this; c; c = c->LiveParent())
      for (auto& f : c->_factories)
        if (f.type == TypeKeyOf<T>()) {
          auto fn = std::static_pointer_cast<FactoryOf<T>>(f.factory);  // kept alive during the call
          return Guard<T>([&] { return fn->make(*this); });
        }
    if constexpr (std::is_constructible_v<T, DiContainer&> && !std::is_abstract_v<T>) {
      return Guard<T>([&] { return std::make_unique<T>(*this); });
    } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      return Guard<T>([&] { return std::make_unique<T>(); });
    } else {
      Debug::LogError("DiContainer: no factory is registered for " + TypeNameOf<T>());
      return nullptr;
    }
  }

  // Lookups.
  template <class T>
  T* Resolve(const BindingId& id = {}) {
    return static_cast<T*>(ResolveKey(TypeKeyOf<T>(), TypeNameOf<T>(), id, true, nullptr, SelfIfContainer<T>()));
  }
  template <class T>
  T* TryResolve(const BindingId& id = {}) {
    return static_cast<T*>(ResolveKey(TypeKeyOf<T>(), TypeNameOf<T>(), id, false, nullptr, SelfIfContainer<T>()));
  }
  // Shares ownership of the object (a borrowed instance is not kept alive by it).
  template <class T>
  std::shared_ptr<T> ResolveShared(const BindingId& id = {}) {
    std::shared_ptr<void> owner;
    T* p = static_cast<T*>(ResolveKey(TypeKeyOf<T>(), TypeNameOf<T>(), id, true, &owner, SelfIfContainer<T>()));
    if (!p) return nullptr;
    if (!owner) return std::shared_ptr<T>(p, [](T*) {});  // the container itself
    return std::shared_ptr<T>(owner, p);
  }
  // Every object bound as T with this id: this container's in binding order, then the parents'.
  template <class T>
  std::vector<T*> ResolveAll(const BindingId& id = {}) {
    std::vector<T*> out;
    for (void* p : ResolveAllKey(TypeKeyOf<T>(), TypeNameOf<T>(), id)) out.push_back(static_cast<T*>(p));
    return out;
  }
  // Whether T with this id is bound here or in a parent.
  template <class T>
  bool HasBinding(const BindingId& id = {}) const {
    return FindBinding(TypeKeyOf<T>(), id).binding != nullptr;
  }

  void Install(Installer& installer);
  void Install(std::initializer_list<Installer*> installers);

  void InitializeAll();
  void DisposeAll();

  // A child whose lookups fall back to this container.
  std::unique_ptr<DiContainer> CreateSubContainer();
  DiContainer* Parent() const { return _parent; }

  // Calls Construct(*this) on every IConstructable component of the object and its
  // children (depth first, the object first). Build the object inactive so that this runs
  // before Awake; a component that already ran Awake is still constructed, with a warning.
  void InjectGameObject(GameObject& obj);

 private:
  struct FactoryBase {
    virtual ~FactoryBase() = default;
  };
  template <class T>
  struct FactoryOf final : FactoryBase {
    explicit FactoryOf(std::function<std::unique_ptr<T>(DiContainer&)> f) : make(std::move(f)) {}
    std::function<std::unique_ptr<T>(DiContainer&)> make;
  };
  struct FactoryEntry {
    TypeKey type;
    std::shared_ptr<FactoryBase> factory;
  };
  struct Found {
    const detail::DiBinding* binding = nullptr;
    const DiContainer* container = nullptr;
  };

  template <class T, class F>
  std::unique_ptr<T> Guard(F&& make) {
    try {
      return make();
    } catch (const std::exception& ex) {
      Debug::LogError("DiContainer: making " + TypeNameOf<T>() + " failed: " + ex.what());
    } catch (...) {
      Debug::LogError("DiContainer: making " + TypeNameOf<T>() + " failed");
    }
    return nullptr;
  }
  template <class T>
  void* SelfIfContainer() {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, DiContainer>) return this;
    return nullptr;
  }

  DiContainer* LiveParent() const;
  Found FindBinding(TypeKey key, const BindingId& id) const;
  void* ResolveKey(TypeKey key, const std::string& typeName, const BindingId& id, bool logMissing,
                   std::shared_ptr<void>* owner, void* self);
  std::vector<void*> ResolveAllKey(TypeKey key, const std::string& typeName, const BindingId& id);
  // The provider's object (made now if needed), or null with an error logged.
  std::shared_ptr<void> Obtain(const std::shared_ptr<detail::DiProvider>& provider, const std::string& what,
                               bool retainTransient);

  std::vector<detail::DiBinding> _bindings;
  std::vector<FactoryEntry> _factories;
  std::vector<detail::DiProvider*> _made;  // single objects of this container, in making order
  DiContainer* _parent = nullptr;
  std::shared_ptr<const bool> _parentAlive;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  std::shared_ptr<std::vector<std::string>> _making;  // recipes running now, across the tree
};

namespace detail {
template <class T>
std::shared_ptr<T> DiDefaultMake(DiContainer& container) {
  return std::shared_ptr<T>(container.Create<T>());
}
}  // namespace detail

}  // namespace engine
