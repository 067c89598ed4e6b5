/*
 * Answers a hit with a skill and stays active until that skill ends. OnBlock adds the skill to the
 * task manager and subscribes to its status; a success or failure comes back through OnSkillStatus
 * to RemoveSkill, which ends the counter and gives the skill up.
 */
#include "game/combat/counters/CounterAttackAttack.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/combat/CombatManager.h"
#include "game/combat/IUnitReactionManager.h"
#include "game/combat/reactions/KnockdownReactionSteps.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/units/AbstractUnit.h"

namespace game {

CounterAttackAttack::CounterAttackAttack(CounterAttackModelPtr model, AbstractUnit* unit)
    : AbstractCounterAttack(std::move(model), unit), skillContainer(Model().actions.attack) {}

CounterAttackAttack::~CounterAttackAttack() { *_alive = false; }

void CounterAttackAttack::OnBlock(SkillType) {
  // RemoveSkill also ends the counter, so it runs before Activate; in the other order the new
  // answer would be over at once.
  RemoveSkill();
  Activate();
  CombatManager* hub = Hub();
  ISkillTaskManager* tasks = hub ? hub->SkillTaskManager() : nullptr;
  skill = tasks && skillContainer ? tasks->AddSkill(*skillContainer) : nullptr;
  if (!skill) {
    AbstractUnit* unit = Unit();
    engine::Debug::LogWarning(engine::Format("Counter attack without skill on {0}",
                                             unit ? unit->gameObject().name() : std::string("a unit")));
    OnBlockComplete();
    return;
  }
  _skillToken = skill->setStatusAction().Add([this](SkillStatus status) { OnSkillStatus(status); }, _alive);
  if (skill->Status() == SkillStatus::Running) return;
  // The hub is not null here, because the skill came from its task manager.
  if (IUnitReactionManager* reactions = hub->ReactionManager()) reactions->InterruptAll();
  KnockdownReactionSteps::InterruptActiveSkills(Unit());
  skill->Use();
}

void CounterAttackAttack::OnSkillStatus(SkillStatus status) {
  if (status == SkillStatus::Success || status == SkillStatus::Failed) RemoveSkill();
}

void CounterAttackAttack::RemoveSkill() {
  OnBlockComplete();
  if (!skill) return;
  // The member is emptied before Interrupt, so a status raised by it that re-enters RemoveSkill
  // finds no skill and returns. The local pointer keeps the skill alive to the end.
  std::shared_ptr<IActiveSkill> held = std::move(skill);
  skill = nullptr;
  if (held->Status() == SkillStatus::Running) held->Interrupt();
  held->setStatusAction().Remove(_skillToken);
  _skillToken = 0;
  CombatManager* hub = Hub();
  ISkillTaskManager* tasks = hub ? hub->SkillTaskManager() : nullptr;
  if (tasks && skillContainer) tasks->RemoveSkill(*skillContainer);
}

}  // namespace game
