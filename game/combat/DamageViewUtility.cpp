/*
 * Looks up the unit on the same object and caches it.
 */
#include "game/combat/DamageViewUtility.h"

#include "game/units/AbstractUnit.h"

namespace game {

AbstractUnit* DamageViewUtility::unit() {
  if (!_unit) _unit = gameObject().GetComponent<AbstractUnit>();
  return _unit.Get();
}

}  // namespace game
