/*
 * Finds the owning unit on demand and keeps a reference to it, searching this object and then one
 * parent, no higher. Once the cached unit is gone, the next call searches again.
 */
#include "game/units/UnitComponent.h"

#include "engine/scene/GameObject.h"
#include "game/units/AbstractUnit.h"

namespace game {

AbstractUnit* UnitComponent::Unit() {
  if (AbstractUnit* u = _unit.Get()) return u;
  AbstractUnit* found = gameObject().GetComponent<AbstractUnit>();
  if (!found)
    if (engine::Transform* parent = transform().parent()) found = parent->gameObject().GetComponent<AbstractUnit>();
  if (found) _unit = found;
  return found;
}

void UnitComponent::SetUnit(AbstractUnit* unit) { _unit = unit; }

}  // namespace game
