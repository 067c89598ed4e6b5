/*
 * Turns a type and an optional id into an object. ResolveKey finds the binding here or in a
 * parent, Obtain returns its existing object or runs its recipe, and the binding's cast gives the
 * pointer for the requested type. Bindings made by one Bind share a provider, which holds the
 * object and the flags that keep making, Initialize and Dispose from repeating. Installers come
 * first, then InitializeAll; the destructor runs DisposeAll before releasing objects. Failures in
 * recipes and hooks are logged, and a failed resolve gives null.
 */
#include "engine/di/DiContainer.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include "engine/di/IConstructable.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

std::string Describe(const std::string& typeName, const BindingId& id) {
  if (id.Empty()) return typeName;
  return typeName + " (id \"" + id.Text() + "\")";
}

// Runs outside code and turns an exception into a logged error, so callers continue with their
// next step; they notice a failure only by what f left unset.
template <class F>
void Guarded(const std::string& what, F&& f) {
  try {
    f();
  } catch (const std::exception& ex) {
    Debug::LogError("DiContainer: " + what + " failed: " + ex.what());
  } catch (...) {
    Debug::LogError("DiContainer: " + what + " failed");
  }
}

// An object without an alive flag is not tracked and counts as living.
bool Dead(const detail::DiMade& m) { return m.alive && !*m.alive; }

}  // namespace

DiContainer::DiContainer() : _making(std::make_shared<std::vector<std::string>>()) {}

DiContainer::~DiContainer() {
  DisposeAll();
  *_alive = false;
  // A dependency finishes before the object whose recipe asked for it, so walking backwards
  // releases the dependent first. _made holds plain pointers to providers, so this must come
  // before _bindings is cleared.
  for (auto it = _made.rbegin(); it != _made.rend(); ++it) (*it)->instance = {};
  for (auto it = _bindings.rbegin(); it != _bindings.rend(); ++it) {
    it->provider->instance = {};
    it->provider->transients.clear();
  }
  _bindings.clear();
}

DiContainer* DiContainer::LiveParent() const {
  if (!_parent) return nullptr;
  // The flag is tested before the parent pointer is used, as the pointer alone cannot show that
  // the parent is gone.
  if (!*_parentAlive) {
    Debug::LogError("DiContainer: the parent of this sub-container was destroyed before it");
    return nullptr;
  }
  return _parent;
}

// The nearest container with a match wins, so a sub-container's binding hides its parent's for the
// same type and id.
DiContainer::Found DiContainer::FindBinding(TypeKey key, const BindingId& id) const {
  for (const DiContainer* c = this; c; c = c->LiveParent()) {
    const detail::DiBinding* first = nullptr;
    int count = 0;
    for (const auto& b : c->_bindings) {
      if (b.contract != key || !(b.id == id)) continue;
      if (!first) first = &b;
      ++count;
    }
    if (first) {
      if (count > 1)
        Debug::LogWarning("DiContainer: " + Describe(first->contractName, id) + " is bound " + std::to_string(count) +
                          " times; the first binding is used");
      return {first, c};
    }
  }
  return {};
}

std::shared_ptr<void> DiContainer::Obtain(const std::shared_ptr<detail::DiProvider>& provider, const std::string& what,
                                          bool retainTransient) {
  detail::DiProvider& p = *provider;
  // Bound instances and singles already made end here; only a missing single or a transient goes
  // on to the recipe.
  if (p.fromInstance || (!p.transient && p.instance.object)) {
    if (!p.instance.object) {
      Debug::LogError("DiContainer: cannot resolve " + what + ": " + p.error);
      return nullptr;
    }
    if (Dead(p.instance)) {
      Debug::LogError("DiContainer: cannot resolve " + what + ": its object " + p.implName + " was destroyed");
      return nullptr;
    }
    return p.instance.object;
  }
  if (!p.make) {
    Debug::LogError("DiContainer: cannot resolve " + what + ": " + p.error);
    return nullptr;
  }
  // This provider's own recipe is still running further up the call stack. If A needs B and B
  // needs A, _making holds A and B, and the message reads "A -> B -> A".
  if (p.making) {
    std::string path;
    for (const auto& step : *_making) path += step + " -> ";
    Debug::LogError("DiContainer: circular dependency while resolving " + what + ": " + path + p.implName);
    return nullptr;
  }
  p.making = true;
  auto making = _making;  // the recipe may add to or even outlive this container's lists
  making->push_back(p.implName);
  detail::DiMade made;
  auto recipe = p.make;  // a recipe that rebinds must not destroy itself while it runs
  // The recipe gets the container that owns the binding, not the sub-container that asked, so its
  // dependencies are looked up from the owner. Guarded also ensures the two clean-up lines below
  // run after a throw.
  Guarded("making " + p.implName + " for " + what, [&] { made = recipe(*p.owner); });
  making->pop_back();
  p.making = false;
  if (!made.object) {
    Debug::LogError("DiContainer: cannot resolve " + what + ": its recipe made no " + p.implName);
    return nullptr;
  }
  if (p.transient) {
    // A caller that gets only a raw pointer owns nothing, so the provider keeps the transient
    // alive for it.
    if (retainTransient) p.transients.push_back(made);
    return made.object;
  }
  p.instance = std::move(made);
  p.owner->_made.push_back(&p);
  return p.instance.object;
}

void* DiContainer::ResolveKey(TypeKey key, const std::string& typeName, const BindingId& id, bool logMissing,
                              std::shared_ptr<void>* owner, void* self) {
  Found found = FindBinding(key, id);
  if (!found.binding) {
    // The fallback object serves only when no binding matches and no id was asked for.
    if (self && id.Empty()) return self;
    if (logMissing) Debug::LogError("DiContainer: nothing is bound as " + Describe(typeName, id));
    return nullptr;
  }
  // Copied out because the recipe may add bindings, which can move the vector that found.binding
  // points into.
  auto provider = found.binding->provider;
  auto cast = found.binding->cast;
  std::shared_ptr<void> object = Obtain(provider, Describe(typeName, id), owner == nullptr);
  if (!object || !cast) return nullptr;
  if (owner) *owner = object;
  return cast(object.get());
}

// Unlike a single resolve, this gathers matches from the parents too, nearest container first.
// Objects that cannot be obtained are left out, so the result can be shorter than the number of
// bindings.
std::vector<void*> DiContainer::ResolveAllKey(TypeKey key, const std::string& typeName, const BindingId& id) {
  std::vector<void*> out;
  for (DiContainer* c = this; c; c = c->LiveParent()) {
    std::vector<detail::DiBinding> matches;
    for (const auto& b : c->_bindings)
      if (b.contract == key && b.id == id) matches.push_back(b);
    for (const auto& b : matches) {
      auto object = c->Obtain(b.provider, Describe(typeName, id), true);
      if (object && b.cast) out.push_back(b.cast(object.get()));
    }
  }
  return out;
}

void DiContainer::Install(Installer& installer) {
  Guarded("installer " + detail::DemangleTypeName(typeid(installer).name()),
          [&] { installer.InstallBindings(*this); });
}

void DiContainer::Install(std::initializer_list<Installer*> installers) {
  for (Installer* i : installers)
    if (i) Install(*i);
}

void DiContainer::InitializeAll() {
  const std::size_t count = _bindings.size();  // bindings made while starting wait for the next call
  for (std::size_t i = 0; i < count; ++i) {
    auto provider = _bindings[i].provider;
    if (provider->nonLazy && !provider->transient && !provider->instance.object)
      Obtain(provider, Describe(_bindings[i].contractName, _bindings[i].id), true);
  }
  // A second pass, so all non-lazy singles have had their turn to be made before the first
  // Initialize runs.
  for (std::size_t i = 0; i < count; ++i) {
    auto provider = _bindings[i].provider;
    if (!provider->toInitializable || provider->transient || provider->initialized) continue;
    // Set before the call, so neither a second binding of the same provider nor a nested
    // InitializeAll starts the service twice.
    provider->initialized = true;
    auto object = Obtain(provider, Describe(_bindings[i].contractName, _bindings[i].id), true);
    if (!object || Dead(provider->instance)) continue;
    auto* service = static_cast<IInitializable*>(provider->toInitializable(object.get()));
    Guarded("Initialize of " + provider->implName, [&] { service->Initialize(); });
  }
}

// Goes from the last binding to the first and skips singles that were never made, rather than
// making them just to dispose them.
void DiContainer::DisposeAll() {
  for (std::size_t i = _bindings.size(); i-- > 0;) {
    if (i >= _bindings.size()) continue;  // a Dispose that unbinds is not expected, but stay in range
    auto provider = _bindings[i].provider;
    if (!provider->toDisposable || provider->disposed || !provider->instance.object) continue;
    provider->disposed = true;
    if (Dead(provider->instance)) continue;
    // This copy keeps the object alive until Dispose returns, even if the provider lets go of it
    // meanwhile.
    auto object = provider->instance.object;
    auto* service = static_cast<IDisposable*>(provider->toDisposable(object.get()));
    Guarded("Dispose of " + provider->implName, [&] { service->Dispose(); });
  }
}

std::unique_ptr<DiContainer> DiContainer::CreateSubContainer() {
  auto child = std::make_unique<DiContainer>();
  child->_parent = this;
  child->_parentAlive = _alive;
  // Sharing the list lets a circular dependency that crosses containers print its whole path.
  child->_making = _making;
  return child;
}

// Constructs an object's own components before those of its children, depth first, so a parent's
// Construct has run by the time its children are injected.
void DiContainer::InjectGameObject(GameObject& obj) {
  const auto& comps = obj.components();
  const std::size_t count = comps.size();  // components added by Construct are not constructed here
  for (std::size_t i = 0; i < count && i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->IsPendingDestroy() || !c->IsAlive()) continue;
    auto* target = dynamic_cast<IConstructable*>(c);
    if (!target) continue;
    const std::string name = detail::DemangleTypeName(typeid(*c).name()) + " on " + obj.name();
    if (c->HasAwoken())
      Debug::LogWarning("DiContainer: " + name +
                        " ran Awake before Construct; create the object inactive, add its components, inject it, "
                        "then activate it");
    Guarded("Construct of " + name, [&] { target->Construct(*this); });
  }
  // A copy, so a Construct that adds or moves children does not disturb this loop.
  const std::vector<Transform*> children = obj.transform().children();
  for (Transform* child : children) InjectGameObject(child->gameObject());
}

}  // namespace engine
