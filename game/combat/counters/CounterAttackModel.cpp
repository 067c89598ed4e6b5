/*
 * Ties the content names of a counter's rule to its members, in one table for the actions and one
 * for the whole model, whose "actions" entry is a struct with the first table.
 */
#include "game/combat/counters/CounterAttackModel.h"

namespace game {

const engine::FieldTable<CounterAttackActions>& CounterAttackActions::JsonFields() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const auto table = engine::FieldTable<CounterAttackActions>()
                                .Field("action", &CounterAttackActions::action)
                                .Field("defenceAnimation", &CounterAttackActions::defenceAnimation)
                                .Field("evadeAnimation", &CounterAttackActions::evadeAnimation);
  return table;
}

const engine::FieldTable<CounterAttackModel>& CounterAttackModel::JsonFields() {
  // The strings are the keys used in content: renaming one here breaks records that use it, while
  // a member can be renamed freely.
  static const auto table =
      engine::FieldTable<CounterAttackModel>()
          .Field("cooldown", &CounterAttackModel::cooldown)
          .Field("counterActionsBeforeCooldown", &CounterAttackModel::counterActionsBeforeCooldown)
          .Field("triggerSkills", &CounterAttackModel::triggerSkills)
          .Field("attackBreakPriorityLimit", &CounterAttackModel::attackBreakPriorityLimit)
          .Field("counterActionsMaxCount", &CounterAttackModel::counterActionsMaxCount)
          .Field("triggersCountBeforeAction", &CounterAttackModel::triggersCountBeforeAction)
          .Field("resetTriggersCountDelay", &CounterAttackModel::resetTriggersCountDelay)
          .Field("actions", &CounterAttackModel::actions);
  return table;
}

}  // namespace game
