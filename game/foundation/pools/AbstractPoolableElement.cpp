/*
 * Switches a pooled element's object on and off and hands it back to its container.
 */
#include "game/foundation/pools/AbstractPoolableElement.h"

#include "engine/scene/GameObject.h"
#include "game/foundation/pools/PoolContainer.h"

namespace game {

void AbstractPoolableElement::Activate() { gameObject().SetActive(true); }

void AbstractPoolableElement::Deactivate() { gameObject().SetActive(false); }

void AbstractPoolableElement::ReturnElement() {
  if (pool) pool->ReturnElement(this);
  // Without a pool this is the only step that hides the element.
  Deactivate();
}

}  // namespace game
