#pragma once
// Base of the unit's components that need their owner (health, stats, locomotion, the
// combat hub). Unit(): the owner set by hand; else the AbstractUnit on this object; else the
// one on the parent object. Found values are cached; while none is found the lookup runs
// again on every use, so a component made before its unit still finds it later.

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace game {

class AbstractUnit;

class UnitComponent : public engine::Component {
 public:
  AbstractUnit* Unit();
  void SetUnit(AbstractUnit* unit);

 protected:
  engine::Ref<AbstractUnit> _unit;
};

}  // namespace game
