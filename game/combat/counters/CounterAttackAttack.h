#pragma once
// A counter that strikes back with a skill (actions.attack), added to the unit's skill task
// manager when it fires and taken away again when the skill succeeds or fails, or when the
// counter is removed.
// - OnBlock: the previous skill is taken away; active; the skill is added. Without a skill
//   (no task manager, or an entry that gives none) a warning "Counter attack without skill on
//   {unit}" is logged and the counter ends at once, so the unit's hits react again. A skill
//   already Running is left to run; otherwise every reaction and running skill is interrupted
//   and the skill is used.

#include <memory>

#include "engine/core/Event.h"
#include "game/combat/counters/AbstractCounterAttack.h"
#include "game/core/IActiveSkill.h"

namespace game {

class CounterAttackAttack : public AbstractCounterAttack {
 public:
  CounterAttackAttack(CounterAttackModelPtr model, AbstractUnit* unit);
  ~CounterAttackAttack() override;

  void Remove() override { RemoveSkill(); }
  IActiveSkill* Skill() const { return skill.get(); }

 protected:
  void OnBlock(SkillType type) override;

 private:
  void RemoveSkill();
  void OnSkillStatus(SkillStatus status);

  std::shared_ptr<const ActiveSkillContainer> skillContainer;
  std::shared_ptr<IActiveSkill> skill;
  engine::EventToken _skillToken = 0;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
