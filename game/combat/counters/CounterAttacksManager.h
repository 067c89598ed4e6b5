#pragma once
// A unit's counter attacks, one per model, asked in the order their models were added: the
// first that takes a hit ends the search.

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/combat/ICounterAttacksManager.h"
#include "game/combat/counters/CounterAttacksFactory.h"

namespace game {

class CounterAttacksManager : public ICounterAttacksManager {
 public:
  CounterAttacksManager(AbstractUnit* unit, std::unique_ptr<ICounterAttacksFactory> factory);
  ~CounterAttacksManager() override;

  bool HasActive() const override;
  bool TryBlock(SkillType skillInvoker, int priority) override;
  void Add(CounterAttackModelPtr model) override;
  void Remove(const CounterAttackModelPtr& model) override;

  // The counters in insertion order.
  const std::vector<std::pair<CounterAttackModelPtr, std::unique_ptr<ICounterAttack>>>& CounterAttacks() const {
    return counterAttackList;
  }
  ICounterAttack* Get(const CounterAttackModelPtr& model) const;

 private:
  engine::Ref<AbstractUnit> _unit;
  std::unique_ptr<ICounterAttacksFactory> _factory;
  std::vector<std::pair<CounterAttackModelPtr, std::unique_ptr<ICounterAttack>>> counterAttackList;
};

}  // namespace game
