#pragma once
// The fluent half of DiContainer::Bind. Every call refines the bindings made by that Bind:
//
//   c.Bind<IGameBordersService>().To<GameBordersService>();          interface -> implementation
//   c.Bind<ISceneLoader, SceneLoader>();                             under both; SceneLoader made
//   c.Bind<IntResourcesService>().FromInstance(store).WithId(ResourceServiceType::Resources);
//   c.Bind<IFoo>().FromFactory([](DiContainer& c) { return std::make_shared<Foo>(c.Resolve<Bar>()); });
//   c.Bind<Game>().AsSingle().NonLazy();
//
// The implementation defaults to the last type listed when it derives from all the others.
// FromInstance with a raw pointer borrows the object (the container never deletes it); with
// a shared_ptr it shares ownership. AsTransient does nothing for FromInstance bindings.

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/di/DiProvider.h"

namespace engine {

template <class... Contracts>
class BindingBuilder {
  static_assert(sizeof...(Contracts) > 0, "Bind needs at least one type");
  using Last = std::tuple_element_t<sizeof...(Contracts) - 1, std::tuple<Contracts...>>;

  template <class C, class R>
  static constexpr bool Binds = std::is_same_v<C, R> || std::is_base_of_v<C, R>;

 public:
  BindingBuilder(std::vector<detail::DiBinding>& bindings, std::size_t first,
                 std::shared_ptr<detail::DiProvider> provider)
      : _bindings(bindings), _first(first), _provider(std::move(provider)) {
    if constexpr ((Binds<Contracts, Last> && ...)) {
      SetCasts<Last>();
      if constexpr (!std::is_abstract_v<Last>) {
        _provider->make = [](DiContainer& c) { return detail::MakeDiMade(detail::DiDefaultMake<Last>(c)); };
        return;
      }
    }
    _provider->implName = TypeNameOf<Last>();
    _provider->error = "it is bound without an implementation (To, FromInstance or FromFactory)";
  }

  // Makes the objects as Impl, with Impl's default recipe.
  template <class Impl>
  BindingBuilder& To() {
    static_assert(!std::is_abstract_v<Impl>, "To needs a concrete type");
    SetCasts<Impl>();
    _provider->fromInstance = false;
    _provider->error.clear();
    _provider->make = [](DiContainer& c) { return detail::MakeDiMade(detail::DiDefaultMake<Impl>(c)); };
    return *this;
  }

  // Binds an existing object, borrowed: it must outlive the container (scene objects are
  // checked: one destroyed since resolves as nullptr with an error).
  template <class R>
  BindingBuilder& FromInstance(R* instance) {
    return FromInstance(std::shared_ptr<R>(instance, [](R*) {}));
  }
  // Binds an existing object, sharing its ownership.
  template <class R>
  BindingBuilder& FromInstance(std::shared_ptr<R> instance) {
    SetCasts<R>();
    _provider->make = nullptr;
    _provider->fromInstance = true;
    _provider->instance = {};
    if (!instance) {
      _provider->error = "FromInstance was given no object";
      Debug::LogError("DiContainer: " + Contract() + ": FromInstance was given no object");
      return *this;
    }
    _provider->error.clear();
    _provider->instance = detail::MakeDiMade(std::move(instance));
    return *this;
  }

  // Makes the objects with `factory(container)`, returning a shared_ptr or unique_ptr.
  template <class F>
  BindingBuilder& FromFactory(F factory) {
    using Result = std::invoke_result_t<F&, DiContainer&>;
    using R = typename Result::element_type;
    SetCasts<R>();
    _provider->fromInstance = false;
    _provider->error.clear();
    _provider->make = [f = std::move(factory)](DiContainer& c) mutable {
      return detail::MakeDiMade(std::shared_ptr<R>(f(c)));
    };
    return *this;
  }

  BindingBuilder& WithId(BindingId id) {
    for (std::size_t i = 0; i < sizeof...(Contracts); ++i) _bindings[_first + i].id = id;
    return *this;
  }
  // One object for every resolve (the default).
  BindingBuilder& AsSingle() {
    _provider->transient = false;
    return *this;
  }
  // A new object for every resolve.
  BindingBuilder& AsTransient() {
    _provider->transient = true;
    return *this;
  }
  // Made by InitializeAll even when nothing resolves it.
  BindingBuilder& NonLazy() {
    _provider->nonLazy = true;
    return *this;
  }

 private:
  template <class R>
  void SetCasts() {
    static_assert((Binds<Contracts, R> && ...), "the implementation must derive from every type it is bound as");
    std::size_t i = _first;
    ((_bindings[i++].cast = &detail::DiCast<Contracts, R>), ...);
    _provider->SetImplementation<R>();
  }
  std::string Contract() const {
    std::string out = _bindings[_first].contractName;
    if (!_bindings[_first].id.Empty()) out += " (id \"" + _bindings[_first].id.Text() + "\")";
    return out;
  }

  std::vector<detail::DiBinding>& _bindings;
  std::size_t _first;
  std::shared_ptr<detail::DiProvider> _provider;
};

}  // namespace engine
