#pragma once
// Makes the states of a unit's skills, bound to that unit. The known state types are a table
// of (exact type, maker) pairs checked in order; the first entry of the requested type makes
// the state. Any other type gives none. A factory lists its states with AddState in its
// constructor, so new states join without touching the state machine.

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "game/skills/ISkillStatesFactory.h"

namespace game {

class AbstractUnit;

class AbstractSkillStatesFactory : public ISkillStatesFactory {
 public:
  std::shared_ptr<IExitableSkillState> GetState(std::type_index type) override;

  // The unit the states serve (null once it is gone).
  AbstractUnit* Unit() const;

 protected:
  explicit AbstractSkillStatesFactory(AbstractUnit* unit);

  // Makes TState for `unit` (which may be gone: the maker then decides, null is allowed).
  template <class TState>
  void AddState(std::function<std::shared_ptr<TState>(AbstractUnit* unit)> maker) {
    static_assert(std::is_base_of_v<IExitableSkillState, TState>, "a skill state is an IExitableSkillState");
    _makers.emplace_back(std::type_index(typeid(TState)),
                         [maker = std::move(maker)](AbstractUnit* unit) -> std::shared_ptr<IExitableSkillState> {
                           return maker(unit);
                         });
  }

 private:
  using Maker = std::function<std::shared_ptr<IExitableSkillState>(AbstractUnit*)>;

  engine::Ref<AbstractUnit> _unit;
  std::vector<std::pair<std::type_index, Maker>> _makers;
};

}  // namespace game
