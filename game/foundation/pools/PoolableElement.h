#pragma once
// Base of the game objects PoolsManager pools. The pool calls the hooks: Subscribe then
// OnRetrieved when the element is handed out, Unsubscribe then OnReturned when it comes
// back (all empty here).

#include "engine/scene/Component.h"
#include "game/foundation/pools/PoolsManager.h"

namespace game {

class PoolableElement : public engine::Component {
 public:
  virtual void Subscribe() {}
  virtual void Unsubscribe() {}
  virtual void OnRetrieved() {}
  virtual void OnReturned() {}

  void Activate();
  void Deactivate();
  void InitPool(PoolsManager::PoolContainer* pool) { _pool = pool; }
  PoolsManager::PoolContainer* pool() const { return _pool; }
  // Back to its pool when it has one; deactivated in every case.
  void ReturnElement();

 private:
  PoolsManager::PoolContainer* _pool = nullptr;
};

}  // namespace game
