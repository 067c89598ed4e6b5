#pragma once
// The persistent pools of game objects (projectiles, world coins, trails): one pool per
// element class (exact run-time class, a subclass is another pool) and text tag. Elements
// are copies of object templates made through the injection container, so they get their
// dependencies before Awake; each element class derives from PoolableElement.
//
// Build it inactive, fill poolableElements, inject (Construct), then activate: its Awake
// marks it to survive scene loads and builds the pools, entry by entry, in order. Entries
// without a template are skipped; entries of the same class and tag share one pool, which
// then holds several templates. Each template pre-creates one element (see
// BasicPoolContainer.h for the element rules).
//
// RetrieveElement gives nullptr when there is no pool for exactly T and that tag (callers
// test it). The other operations log an error on a missing pool and do nothing more
// (ReturnElement still deactivates the element; GetActiveElements gives an empty list).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/di/IConstructable.h"
#include "game/foundation/pools/BasicPoolContainer.h"
#include "game/foundation/utility/Singletone.h"

namespace engine {
class DiContainer;
}

namespace game {

class PoolableElement;

class PoolsManager : public Singletone<PoolsManager>, public engine::IConstructable {
 public:
  struct PoolableElementContainer {
    std::string tag;
    std::string templateName;  // an object template whose root carries a PoolableElement
  };

  class PoolContainer : public BasicPoolContainer<PoolableElement, PoolContainer> {
   public:
    // Its holder is "pool." + the element class's short name.
    PoolContainer(engine::DiContainer* container, const std::type_info& elementClass);

   protected:
    engine::GameObject* CreateCopy(const std::string& elementTemplate, engine::Transform* parent) override;

   private:
    friend class PoolsManager;
    // A copy made through the container (plainly, with an error, when there is none).
    static engine::GameObject* MakeCopy(engine::DiContainer* container, const std::string& elementTemplate,
                                        engine::Transform* parent);
    engine::DiContainer* _container;
  };

  PoolsManager() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  ~PoolsManager() override;

  std::vector<PoolableElementContainer> poolableElements;

  void Construct(engine::DiContainer& container) override { _container = &container; }
  void Awake() override;

  template <class T>
  T* RetrieveElement(const std::string& key, std::function<void(T*)> preCreate = {}) {
    PoolContainer* pool = Find(typeid(T), key);
    if (!pool) return nullptr;
    std::function<void(PoolableElement*)> hook;
    if (preCreate) hook = [preCreate](PoolableElement* e) { preCreate(static_cast<T*>(e)); };
    return static_cast<T*>(pool->RetrieveElement(hook));
  }
  // Into the pool of the element's own run-time class and `key`.
  void ReturnElement(PoolableElement* element, const std::string& key);
  template <class T>
  void ReturnElements(const std::string& key) {
    if (PoolContainer* pool = Require(typeid(T), key, "ReturnElements")) pool->ReturnElements();
  }
  template <class T>
  void DestroyElements(const std::string& key) {
    if (PoolContainer* pool = Require(typeid(T), key, "DestroyElements")) pool->DestroyElements();
  }
  template <class T>
  std::vector<T*> GetActiveElements(const std::string& key) {
    std::vector<T*> out;
    if (PoolContainer* pool = Require(typeid(T), key, "GetActiveElements"))
      for (PoolableElement* e : pool->GetActiveElements()) out.push_back(static_cast<T*>(e));
    return out;
  }

  // The pool of exactly this class and tag, or nullptr.
  PoolContainer* Find(const std::type_info& elementClass, const std::string& key) const;

 private:
  PoolContainer* Require(const std::type_info& elementClass, const std::string& key, const char* operation) const;

  std::map<std::type_index, std::map<std::string, std::unique_ptr<PoolContainer>>> _pools;
  engine::DiContainer* _container = nullptr;
};

}  // namespace game
