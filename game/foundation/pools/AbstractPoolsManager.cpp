/*
 * Looks up an effect container by class and then by key, and returns elements through it. Find is
 * silent on a miss, while Require wraps it and logs, so a caller picks one by whether a missing
 * pool is an error.
 */
#include "game/foundation/pools/AbstractPoolsManager.h"

namespace game {

PoolContainer* AbstractPoolsManager::Find(const std::type_info& elementClass, const std::string& key) const {
  auto byClass = pools.find(std::type_index(elementClass));
  if (byClass == pools.end()) return nullptr;
  auto byKey = byClass->second.find(key);
  return byKey == byClass->second.end() ? nullptr : byKey->second.get();
}

PoolContainer* AbstractPoolsManager::Require(const std::type_info& elementClass, const std::string& key,
                                             const char* operation) const {
  PoolContainer* pool = Find(elementClass, key);
  if (!pool)
    engine::Debug::LogError(std::string("AbstractPoolsManager.") + operation + ": no pool for " +
                            FullTypeName(elementClass) + " with key \"" + key + "\"");
  return pool;
}

void AbstractPoolsManager::ReturnElement(AbstractPoolableElement* element, const std::string& key) {
  if (!element) return;
  // typeid of the dereferenced pointer gives the most derived class, so an element held by its
  // base pointer still reaches its own pool.
  if (PoolContainer* pool = Require(typeid(*element), key, "ReturnElement"))
    pool->ReturnElement(element);
  else
    element->Deactivate();
}

}  // namespace game
