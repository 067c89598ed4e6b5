/*
 * Owns a unit's counters and offers each incoming hit to them in turn. Add has the factory build a
 * counter, stores it with its model and then initialises it; Remove takes it out of the list and
 * then lets it clean up.
 */
#include "game/combat/counters/CounterAttacksManager.h"

#include "game/units/AbstractUnit.h"

namespace game {

CounterAttacksManager::CounterAttacksManager(AbstractUnit* unit, std::unique_ptr<ICounterAttacksFactory> factory)
    : _unit(unit), _factory(std::move(factory)) {}

CounterAttacksManager::~CounterAttacksManager() = default;

bool CounterAttacksManager::HasActive() const {
  for (const auto& [model, counter] : counterAttackList)
    if (counter->IsActive()) return true;
  return false;
}

bool CounterAttacksManager::TryBlock(SkillType skillInvoker, int priority) {
  // Counters behind the one that takes the hit are not asked about it, so the order of adding is
  // the order of precedence.
  for (const auto& [model, counter] : counterAttackList)
    if (counter->TryBlock(skillInvoker, priority)) return true;
  return false;
}

ICounterAttack* CounterAttacksManager::Get(const CounterAttackModelPtr& model) const {
  for (const auto& [m, counter] : counterAttackList)
    if (m == model) return counter.get();
  return nullptr;
}

void CounterAttacksManager::Add(CounterAttackModelPtr model) {
  // A model already in the list is ignored, which keeps its counter and that counter's state.
  if (!model || !_factory || Get(model)) return;
  std::unique_ptr<ICounterAttack> counter = _factory->Create(model, _unit.Get());
  if (!counter) return;
  ICounterAttack* added = counter.get();
  counterAttackList.emplace_back(std::move(model), std::move(counter));
  added->Init();
}

void CounterAttacksManager::Remove(const CounterAttackModelPtr& model) {
  for (auto it = counterAttackList.begin(); it != counterAttackList.end(); ++it) {
    if (it->first != model) continue;
    // Taken out before the erase, so the counter outlives its list entry, can still run its
    // Remove, and is destroyed on return.
    std::unique_ptr<ICounterAttack> counter = std::move(it->second);
    counterAttackList.erase(it);
    counter->Remove();
    return;
  }
}

}  // namespace game
