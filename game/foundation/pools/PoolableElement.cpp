/*
 * Switches the owning game object on and off; a return tells the pool first, then deactivates the
 * object.
 */
#include "game/foundation/pools/PoolableElement.h"

#include "engine/scene/GameObject.h"

namespace game {

void PoolableElement::Activate() { gameObject().SetActive(true); }

void PoolableElement::Deactivate() { gameObject().SetActive(false); }

void PoolableElement::ReturnElement() {
  if (_pool) _pool->ReturnElement(this);
  Deactivate();
}

}  // namespace game
