#pragma once
// What the two kinds of pool container share (PoolsManager::PoolContainer for pooled game
// objects, PoolContainer for effects): the element templates, the active and inactive
// lists and the holder object the inactive elements live under.
//
// Rules:
// - The holder is an active scene object made with the container, kept across scene loads.
// - AddElementTemplate adds a template and pre-creates one element of it, which runs one
//   full retrieve and return cycle (Activate, Subscribe, OnRetrieved, then the return).
// - A new element is a copy of a template picked at random (the game's seeded source),
//   made inactive at the origin under the holder, named exactly as the template, kept
//   across scene loads and bound to this container. It awakes on its first retrieval.
// - Retrieve takes an inactive element at a random index, or makes a new one (pools only
//   grow); then preCreate(element) while it is still inactive, the active list, Activate,
//   Subscribe, OnRetrieved.
// - Return: Unsubscribe, OnReturned, Deactivate, back under the holder (keeping local
//   values, or the world position for effect containers), then into the inactive list.
//   An element that is not in the active list (returned twice, or someone else's) is only
//   deactivated, with a warning, so it is never listed twice.
// - Elements destroyed while listed are skipped and dropped by every operation.
// - DestroyElements destroys every element's object and empties both lists; the templates
//   and the holder stay. A container that goes away unbinds its elements.

#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "game/foundation/utility/GameRandom.h"
#include "game/foundation/utility/TypeName.h"

namespace game {

// "pool." followed by the class name without its namespace.
std::string PoolHolderName(const std::type_info& elementClass);

template <class E, class Self>
class BasicPoolContainer {
 public:
  BasicPoolContainer(const BasicPoolContainer&) = delete;
  BasicPoolContainer& operator=(const BasicPoolContainer&) = delete;
  virtual ~BasicPoolContainer() {
    for (auto* list : {&_activeElements, &_inactiveElements})
      for (auto& r : *list)
        if (E* e = r.Get()) e->InitPool(nullptr);
  }

  void AddElementTemplate(const std::string& elementTemplate) { AddElementTemplate(elementTemplate, nullptr); }
  // As above; `firstElement` is the template's copy when the caller made it already.
  void AddElementTemplate(const std::string& elementTemplate, E* firstElement) {
    E* element = firstElement ? firstElement : Instantiate(elementTemplate);
    if (!element) return;
    _elementTemplates.push_back(elementTemplate);
    if (firstElement) Adopt(firstElement, elementTemplate);
    _activeElements.emplace_back(element);
    element->Activate();
    element->Subscribe();
    element->OnRetrieved();
    ReturnElement(element);
  }

  // nullptr (with an error) only when no element can be made.
  E* RetrieveElement(const std::function<void(E*)>& preCreate = {}) {
    Prune(_inactiveElements);
    E* element = nullptr;
    if (!_inactiveElements.empty()) {
      const int index = GameRandom().Pick(static_cast<int>(_inactiveElements.size()));
      element = _inactiveElements[index].Get();
      _inactiveElements.erase(_inactiveElements.begin() + index);
    } else if (_elementTemplates.empty()) {
      engine::Debug::LogError(HolderName() + ": no element templates, nothing to retrieve");
      return nullptr;
    } else {
      element = Instantiate(_elementTemplates[GameRandom().Pick(static_cast<int>(_elementTemplates.size()))]);
      if (!element) return nullptr;
    }
    if (preCreate) preCreate(element);
    _activeElements.emplace_back(element);
    element->Activate();
    element->Subscribe();
    element->OnRetrieved();
    return element;
  }

  void ReturnElement(E* element) {
    if (!element) return;
    auto it = std::find_if(_activeElements.begin(), _activeElements.end(),
                           [element](const engine::Ref<E>& r) { return r.Get() == element; });
    if (it == _activeElements.end()) {
      engine::Debug::LogWarning(HolderName() + ": " + element->gameObject().name() +
                                " is not an active element of this pool; only deactivated");
      element->Deactivate();
      return;
    }
    _activeElements.erase(it);  // first, so a return from inside the hooks is caught above
    if (element->IsPendingDestroy()) return;
    ReturnSteps(element);
    _inactiveElements.emplace_back(element);
  }

  void ReturnElements() {
    auto active = std::move(_activeElements);
    _activeElements.clear();
    for (auto& r : active) {
      if (!r.IsUsable()) continue;
      ReturnSteps(r.Get());
      _inactiveElements.push_back(r);
    }
  }

  void DestroyElements() {
    for (auto* list : {&_activeElements, &_inactiveElements}) {
      for (auto& r : *list)
        if (r.IsUsable()) {
          r->InitPool(nullptr);
          r->gameObject().engine().Destroy(&r->gameObject());
        }
      list->clear();
    }
  }

  std::vector<E*> GetActiveElements() {
    Prune(_activeElements);
    std::vector<E*> out;
    for (auto& r : _activeElements) out.push_back(r.Get());
    return out;
  }

  const std::vector<std::string>& ElementTemplates() const { return _elementTemplates; }
  const std::vector<engine::Ref<E>>& ActiveElements() const { return _activeElements; }
  const std::vector<engine::Ref<E>>& InactiveElements() const { return _inactiveElements; }
  engine::GameObject* Holder() const { return _holder.Get(); }

 protected:
  BasicPoolContainer(std::string holderName, bool returnKeepsWorldPosition)
      : _holderName(std::move(holderName)), _returnKeepsWorldPosition(returnKeepsWorldPosition) {
    engine::Engine* e = engine::Engine::Current();
    if (!e) {
      engine::Debug::LogError(_holderName + ": no engine to make the pool's holder in");
      return;
    }
    _holder = e->CreateGameObject(_holderName);
    e->DontDestroyOnLoad(_holder.Get());
  }

  // A copy of the template, inactive, at the origin under `parent`; nullptr when it cannot
  // be made (the maker logs why).
  virtual engine::GameObject* CreateCopy(const std::string& elementTemplate, engine::Transform* parent) = 0;

  engine::Transform* HolderTransform() const { return _holder ? &_holder->transform() : nullptr; }
  const std::string& HolderName() const { return _holderName; }

 private:
  E* Instantiate(const std::string& elementTemplate) {
    engine::GameObject* copy = CreateCopy(elementTemplate, HolderTransform());
    if (!copy) return nullptr;
    E* element = copy->GetComponent<E>();
    if (!element) {
      engine::Debug::LogError(HolderName() + ": template \"" + elementTemplate + "\" has no " + FullTypeName<E>());
      copy->engine().Destroy(copy);
      return nullptr;
    }
    Adopt(element, elementTemplate);
    return element;
  }

  void Adopt(E* element, const std::string& elementTemplate) {
    engine::GameObject& obj = element->gameObject();
    obj.setName(elementTemplate);
    obj.transform().SetParent(HolderTransform(), false);
    obj.engine().DontDestroyOnLoad(&obj);
    element->Deactivate();
    element->InitPool(static_cast<Self*>(this));
  }

  void ReturnSteps(E* element) {
    element->Unsubscribe();
    element->OnReturned();
    element->Deactivate();
    element->transform().SetParent(HolderTransform(), _returnKeepsWorldPosition);
  }

  static void Prune(std::vector<engine::Ref<E>>& list) {
    std::erase_if(list, [](const engine::Ref<E>& r) { return !r.IsUsable(); });
  }

  std::string _holderName;
  bool _returnKeepsWorldPosition;
  engine::Ref<engine::GameObject> _holder;
  std::vector<std::string> _elementTemplates;
  std::vector<engine::Ref<E>> _activeElements;
  std::vector<engine::Ref<E>> _inactiveElements;
};

}  // namespace game
