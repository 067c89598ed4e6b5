#pragma once
// A victim's handler chain: may the unit be hit, effects, bookkeeping, interruption, facing,
// counter attack, evade, block, health and death, and the reaction.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/DamageObject.h"
#include "game/combat/IDamageHandler.h"

namespace game {

class AbstractUnit;

class UnitDamageHandler {
 public:
  UnitDamageHandler(AbstractUnit* unit, std::shared_ptr<IDamageHandler> baseHandler);

  AbstractUnit* Unit() const { return _unit.Get(); }
  void AddHandler(std::shared_ptr<IDamageHandler> nextHandler);
  // Runs the description (the victim's own copy) through the chain from the first link.
  void TakeHit(const DamageObjectPtr& receivedDamage);
  IDamageHandler* Chain() const { return _handlersChain.get(); }
  std::vector<std::string> HandlersNames() const;

 private:
  engine::Ref<AbstractUnit> _unit;
  std::shared_ptr<IDamageHandler> _handlersChain;
};

}  // namespace game
