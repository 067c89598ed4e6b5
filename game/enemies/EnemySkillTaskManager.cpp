#include "game/enemies/EnemySkillTaskManager.h"

#include "game/combat/CombatManager.h"
#include "game/combat/ICounterAttacksManager.h"
#include "game/skills/EmptySkill.h"
#include "game/units/AbstractUnit.h"

namespace game {

ActiveSkillPtr EnemySkillTaskManager::GetPreparedSkill() { return Prepared(nullptr); }

ActiveSkillPtr EnemySkillTaskManager::GetPreparedSkill(const std::string& family) { return Prepared(&family); }

ActiveSkillPtr EnemySkillTaskManager::Prepared(const std::string* family) {
  AbstractUnit* unit = Unit();
  if (auto* hub = CombatManager::Of(unit))
    if (ICounterAttacksManager* counters = hub->CounterAttacks(); counters && counters->HasActive()) return nullptr;
  IActiveSkillsManager* skills = SkillsManager();
  if (!skills) return std::make_shared<EmptySkill>();
  for (IActiveSkill* skill : skills->AllSkills()) {
    if (!skill) continue;
    if (family ? skill->Family() != *family : skill->Type() == SkillType::Interaction) continue;
    const engine::Vector2 range = skill->UsageRange();
    if (range.x == 0 && range.y == 0) continue;
    if (!skill->IsAvailable()) continue;
    return skills->Get(skill->Id());
  }
  return std::make_shared<EmptySkill>();
}

}  // namespace game
