#pragma once
// The enemies' skill task manager: the unit's skills from its preset's loadout; behaviour
// events add nothing. The prepared skill is none while a counter attack of the unit runs;
// otherwise the first skill (in the registry's order) that is not an interaction, is
// available and has a usage range other than (0, 0) — of the given family when one is asked
// for — or the manager's EmptySkill when none qualifies (one made for the manager, so asking
// every frame allocates nothing).

#include "game/skills/AbstractSkillTaskManager.h"

namespace game {

class CombatManager;

class EnemySkillTaskManager : public AbstractSkillTaskManager {
 public:
  using AbstractSkillTaskManager::AbstractSkillTaskManager;
  using AbstractSkillTaskManager::GetPreparedSkill;

  ActiveSkillPtr GetPreparedSkill() override;
  ActiveSkillPtr GetPreparedSkill(const std::string& family) override;

 private:
  ActiveSkillPtr Prepared(const std::string* family);
  ActiveSkillPtr NoSkill();
  static ActiveSkillPtr MakeNoSkill();
  ActiveSkillPtr _noSkill = MakeNoSkill();  // made with the manager, not in a fight frame
  engine::Ref<CombatManager> _hub;         // the unit's hub, kept while it stays
};

}  // namespace game
