#pragma once
// Makes a unit's counter attack for a model, by its action:
//   IgnoreEffects  CounterAttackWebDisable when triggerSkills holds no family but WebShoot,
//                  else CounterAttackEmpty
//   Evade, Defence, Attack, TakeHit  their counters
//   anything else  CounterAttackEmpty

#include <memory>

#include "game/combat/counters/CounterAttackModel.h"
#include "game/combat/counters/ICounterAttack.h"

namespace game {

class AbstractUnit;

class ICounterAttacksFactory {
 public:
  virtual ~ICounterAttacksFactory() = default;
  virtual std::unique_ptr<ICounterAttack> Create(CounterAttackModelPtr model, AbstractUnit* unit) = 0;
};

class CounterAttacksFactory : public ICounterAttacksFactory {
 public:
  std::unique_ptr<ICounterAttack> Create(CounterAttackModelPtr model, AbstractUnit* unit) override;
};

}  // namespace game
