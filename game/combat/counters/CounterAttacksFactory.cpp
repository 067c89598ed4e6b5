/*
 * Turns a model's action into the counter object that carries it out, looking at the trigger
 * families as well when the action is IgnoreEffects.
 */
#include "game/combat/counters/CounterAttacksFactory.h"

#include "game/combat/counters/CounterAttackAttack.h"
#include "game/combat/counters/CounterAttackEmpty.h"
#include "game/combat/counters/ReactionCounterAttack.h"
#include "game/combat/counters/ReplayCounterAttack.h"

namespace game {

std::unique_ptr<ICounterAttack> CounterAttacksFactory::Create(CounterAttackModelPtr model, AbstractUnit* unit) {
  if (!model) return nullptr;
  switch (model->actions.action) {
    case CounterAttackActionType::IgnoreEffects: {
      // Clears the WebShoot flag and looks at what is left. WebShoot alone, or no family at all,
      // leaves 0 and gives the web counter; WebShoot with a second family leaves that one and
      // gives the empty counter.
      const int others = static_cast<int>(model->triggerSkills) & ~static_cast<int>(SkillType::WebShoot);
      if (others == 0) return std::make_unique<CounterAttackWebDisable>(model, unit);
      return std::make_unique<CounterAttackEmpty>(model, unit);
    }
    case CounterAttackActionType::Evade: return std::make_unique<CounterAttackEvade>(model, unit);
    case CounterAttackActionType::Defence: return std::make_unique<CounterAttackDefence>(model, unit);
    case CounterAttackActionType::Attack: return std::make_unique<CounterAttackAttack>(model, unit);
    case CounterAttackActionType::TakeHit: return std::make_unique<CounterAttackTakeHit>(model, unit);
  }
  // Reached by an action number outside the enumeration, for example 9.
  return std::make_unique<CounterAttackEmpty>(model, unit);
}

}  // namespace game
