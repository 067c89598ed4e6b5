/*
 * Picks the skill an enemy would use next; both public getters share one search that differs only
 * by an optional family pointer. Null means a counter attack is running, while a search that finds
 * nothing gives the shared EmptySkill.
 */
#include "game/enemies/EnemySkillTaskManager.h"

#include "game/combat/CombatManager.h"
#include "game/combat/ICounterAttacksManager.h"
#include "game/skills/EmptySkill.h"
#include "game/units/AbstractUnit.h"

namespace game {

ActiveSkillPtr EnemySkillTaskManager::GetPreparedSkill() { return Prepared(nullptr); }

ActiveSkillPtr EnemySkillTaskManager::GetPreparedSkill(const std::string& family) { return Prepared(&family); }

ActiveSkillPtr EnemySkillTaskManager::MakeNoSkill() { return std::make_shared<EmptySkill>(); }

ActiveSkillPtr EnemySkillTaskManager::NoSkill() {
  if (!_noSkill) _noSkill = std::make_shared<EmptySkill>();
  return _noSkill;
}

ActiveSkillPtr EnemySkillTaskManager::Prepared(const std::string* family) {
  AbstractUnit* unit = Unit();
  if (CombatManager* hub = CombatManager::Of(unit, _hub))
    if (ICounterAttacksManager* counters = hub->CounterAttacks(); counters && counters->HasActive()) return nullptr;
  IActiveSkillsManager* skills = SkillsManager();
  if (!skills) return NoSkill();
  ActiveSkillPtr prepared = skills->FirstHeld([family](IActiveSkill* skill) {
    if (!skill) return false;
    // A requested family replaces the interaction test, so interaction skills are reachable only
    // by naming their family; the (0, 0) range and availability tests below still apply to them.
    if (family ? skill->Family() != *family : skill->Type() == SkillType::Interaction) return false;
    const engine::Vector2 range = skill->UsageRange();
    if (range.x == 0 && range.y == 0) return false;
    return skill->IsAvailable();
  });
  return prepared ? prepared : NoSkill();
}

}  // namespace game
