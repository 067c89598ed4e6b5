#pragma once
// The effect pools: one PoolContainer per element class (exact run-time class) and key.
// The derived effect pools add their containers to `pools`; the operations follow the same
// rules as PoolsManager's: RetrieveElement gives nullptr for a missing pool, the others log
// an error and do nothing more (ReturnElement still deactivates the element).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "game/foundation/pools/PoolContainer.h"

namespace game {

class AbstractPoolsManager {
 public:
  virtual ~AbstractPoolsManager() = default;

  std::map<std::type_index, std::map<std::string, std::unique_ptr<PoolContainer>>> pools;

  template <class T>
  T* RetrieveElement(const std::string& key, std::function<void(T*)> preCreate = {}) {
    PoolContainer* pool = Find(typeid(T), key);
    if (!pool) return nullptr;
    std::function<void(AbstractPoolableElement*)> hook;
    if (preCreate) hook = [preCreate](AbstractPoolableElement* e) { preCreate(static_cast<T*>(e)); };
    return static_cast<T*>(pool->RetrieveElement(hook));
  }
  // Into the pool of the element's own run-time class and `key`.
  void ReturnElement(AbstractPoolableElement* element, const std::string& key);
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
      for (AbstractPoolableElement* e : pool->GetActiveElements()) out.push_back(static_cast<T*>(e));
    return out;
  }

  // The pool of exactly this class and key, or nullptr.
  PoolContainer* Find(const std::type_info& elementClass, const std::string& key) const;

 private:
  PoolContainer* Require(const std::type_info& elementClass, const std::string& key, const char* operation) const;
};

}  // namespace game
