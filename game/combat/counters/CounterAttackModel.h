#pragma once
// A rule by which a unit answers certain hits its own way (evade, block, strike back, take
// the damage without reacting, shake off a web) instead of taking them normally.
//
//   cooldown                      seconds the counter is refused after a burst
//   counterActionsBeforeCooldown  counters in a burst before the cooldown starts
//   triggerSkills                 the skill families it answers (flags; 0 answers none)
//   attackBreakPriorityLimit      the highest break priority it still answers; also the
//                                 priority of the hit a take-hit or web counter replays
//   counterActionsMaxCount        counters in the unit's life; 0 or less: no limit
//   triggersCountBeforeAction     matching hits needed before it fires
//   resetTriggersCountDelay       seconds without a matching hit after which the count restarts
//   actions                       what it does
//
// Content form: the fields by name, enumerations and flags as numbers, e.g.
//   {"cooldown": 2, "triggerSkills": 2, "attackBreakPriorityLimit": 3,
//    "actions": {"action": 2, "defenceAnimation": 0}}
// (the attack counter's skill entry is not part of the content form yet).

#include <memory>

#include "engine/json/FieldTable.h"
#include "game/core/SkillType.h"

namespace game {

struct ActiveSkillContainer;  // the skills' loadout entry (the attack counter hands it on)

enum class CounterAttackActionType : int { IgnoreEffects = 0, Evade = 1, Defence = 2, Attack = 3, TakeHit = 4 };

struct CounterAttackActions {
  CounterAttackActionType action = CounterAttackActionType::IgnoreEffects;
  int defenceAnimation = -1;
  int evadeAnimation = -1;
  // The attack counter's skill entry (none: it has no skill to use).
  std::shared_ptr<const ActiveSkillContainer> attack;

  static const engine::FieldTable<CounterAttackActions>& JsonFields();
};

struct CounterAttackModel {
  float cooldown = 0;
  int counterActionsBeforeCooldown = 1;
  SkillType triggerSkills = static_cast<SkillType>(0);
  int attackBreakPriorityLimit = 0;
  int counterActionsMaxCount = -1;
  int triggersCountBeforeAction = 0;
  float resetTriggersCountDelay = 0;
  CounterAttackActions actions;

  static const engine::FieldTable<CounterAttackModel>& JsonFields();
};

// Models are told apart by identity (the same record added twice is one counter).
using CounterAttackModelPtr = std::shared_ptr<const CounterAttackModel>;

}  // namespace game
