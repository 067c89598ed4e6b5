/*
 * Keeps each component's lifecycle in step with its object's active state. SetActive and parent
 * changes go through RefreshActive, which walks down the subtree, while Attach and setEnabled
 * handle a single component. These paths meet in ActivateComponent and DeactivateComponent, where
 * the _awoken, _live and _started flags decide which hooks are due.
 */
#include "engine/scene/GameObject.h"

#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
// A throwing hook is logged and swallowed, so the caller's loop carries on with the next
// component. Callers set their flags before the hook, so a failed Awake is not tried again.
template <class F>
void SafeHook(Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& ex) {
    Debug::LogError(std::string("Exception in ") + hook + " of " + c->GetName() + ": " + ex.what());
  } catch (...) {
    Debug::LogError(std::string("Exception in ") + hook + " of " + c->GetName());
  }
}
}  // namespace


GameObject::GameObject(Engine& engine, std::string name)
    : _engine(&engine), _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) {
  Engine* e = Engine::Current();
  return e ? e->CreateGameObject(name) : nullptr;
}

GameObject* GameObject::CreateInactive(const std::string& name, Transform* parent) {
  Engine* e = Engine::Current();
  return e ? e->CreateGameObject(name, false, parent) : nullptr;
}

int GameObject::sceneHandle() const {
  // Only the root's _scene counts; a child's own value is ignored, so moving an object under
  // another root changes its scene without touching the field.
  const Transform* t = &_transform;
  while (t->parent()) t = t->parent();
  return t->gameObject()._scene;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->_gameObject = this;
  _components.push_back(std::move(c));
  ComponentsChanged();
  _engine->RegisterComponent(raw);
  // Activation comes last because Awake may call GetComponent, which must already find the new
  // component in the list and no stale "not found" answer.
  if (_activeInHierarchy && !IsPendingDestroy()) ActivateComponent(*_engine, raw);
}

void GameObject::setName(std::string n) {
  if (n == _name) return;
  _name = std::move(n);
  _engine->TreeChanged();
}

void GameObject::setLayer(int layer) {
  // Layers outside 0 to 31 fall back to 0, so both -1 and 40 give 0.
  const int value = (layer < 0 || layer > 31) ? 0 : layer;
  if (value == _layer) return;
  _layer = value;
  _engine->LayerChanged();
}

void GameObject::SetActive(bool value) {
  if (_activeSelf == value) return;
  _activeSelf = value;
  RefreshActive();
}

void GameObject::OnParentChanged(bool /*wasActiveInHierarchy*/) { RefreshActive(); }

void GameObject::RefreshActive() {
  const Transform* p = _transform.parent();
  bool now = _activeSelf && (!p || p->gameObject()._activeInHierarchy);
  // An unchanged result ends the walk, since descendants depend on this object only through
  // _activeInHierarchy. That is also why the flag is written before the children are refreshed.
  if (now == _activeInHierarchy) return;
  _activeInHierarchy = now;
  _engine->TreeChanged();
  // An object awaiting destruction still passes its state down, but its own components get no
  // hooks from here.
  if (IsPendingDestroy()) {
    for (Transform* ch : _transform.children()) ch->gameObject().RefreshActive();
    return;
  }
  if (now) {
    // Parent first, then children, each component in order.
    for (std::size_t i = 0; i < _components.size(); ++i) {
      Component* c = _components[i].get();
      if (!_activeInHierarchy) break;  // a hook deactivated us again
      if (!c->IsPendingDestroy()) ActivateComponent(*_engine, c);
    }
  } else {
    for (std::size_t i = 0; i < _components.size(); ++i) DeactivateComponent(_components[i].get());
  }
  auto children = _transform.children();  // hooks may re-parent
  for (Transform* ch : children) ch->gameObject().RefreshActive();
}

void GameObject::ActivateComponent(Engine& engine, Component* c) {
  if (!c->_awoken) {
    // Set before the hook runs, so a nested activation from inside Awake cannot run Awake twice.
    c->_awoken = true;
    SafeHook(c, "Awake", [c] { c->Awake(); });
    // Awake may have deactivated the object or destroyed the component. OnEnable then waits; a
    // later activation skips Awake and goes straight to it.
    if (!c->gameObject().activeInHierarchy() || c->IsPendingDestroy()) return;
  }
  if (c->_enabled && !c->_live) {
    // Set before OnEnable because isActiveAndEnabled, and so CanRunRoutines, reads it; the hook
    // could not count as active otherwise.
    c->_live = true;
    engine.TreeChanged();
    SafeHook(c, "OnEnable", [c] { c->OnEnable(); });
    if (!c->_started) engine.QueueStart(c);
  }
}

void GameObject::DeactivateComponent(Component* c) {
  // Pairs each OnDisable with an earlier OnEnable: a component that was never live gets none.
  if (!c->_live) return;
  c->_live = false;
  c->gameObject().engine().TreeChanged();
  c->StopAllCoroutines();
  SafeHook(c, "OnDisable", [c] { c->OnDisable(); });
}

// ---- Component ------------------------------------------------------------------------

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }

const std::string& Component::GetName() const {
  // The function returns a reference, so the unattached case needs a string that outlives the
  // call.
  static const std::string none;
  return _gameObject ? _gameObject->name() : none;
}

bool Component::isActiveAndEnabled() const {
  return _gameObject && _enabled && _live && _gameObject->activeInHierarchy() && !IsPendingDestroy();
}

void Component::setEnabled(bool value) {
  if (_enabled == value) return;
  _enabled = value;
  if (_gameObject) _gameObject->engine().TreeChanged();
  // Before attachment only the flag is recorded; Attach acts on it later through
  // ActivateComponent.
  if (!_gameObject || IsPendingDestroy()) return;
  if (value) {
    if (_gameObject->activeInHierarchy()) GameObject::ActivateComponent(_gameObject->engine(), this);
  } else {
    GameObject::DeactivateComponent(this);
  }
}

}  // namespace engine
