#include "game/combat/PlayerCombatManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Debug.h"
#include "game/core/IActiveSkill.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/core/InvokedSkillResponse.h"
#include "game/foundation/screens/UI.h"
#include "game/foundation/utility/TypeName.h"
#include "game/ui/InputScreen.h"
#include "game/units/InputManager.h"
#include "game/units/InputStates.h"

#include "game/units/EnemyManager.h"
#include "game/units/AbstractUnit.h"
#include "game/units/StaticStatsUtility.h"
#include "game/units/UnitState.h"
#include "game/units/UnitStatsManager.h"
#include "game/units/UnitUtility.h"

namespace game {

void PlayerCombatManager::OnEnable() {
  // Every answer of the skill system reaches the input screen's buttons.
  _responseToken = SendSkillResponse.Add(
      [](const InvokedSkillResponse& response) {
        if (InputScreen* screen = UI::GetScreen<InputScreen>()) screen->HandleSkillResponse(response);
      },
      GetAliveFlag());
  InputManager* input = InputManager::Instance();
  InputStates* states = input ? input->States() : nullptr;
  if (!states) return;
  _defendSource = &states->GetActionState(InputManager::DEFEND).setState;
  _defendSourceAlive = input->GetAliveFlag();
  _defendToken = _defendSource->Add(this, &PlayerCombatManager::SetDefendState, GetAliveFlag());
}

void PlayerCombatManager::OnDisable() {
  SendSkillResponse.Remove(_responseToken);
  _responseToken = 0;
  // The states belong to the input manager; they are gone with it.
  if (_defendSource && _defendSourceAlive && *_defendSourceAlive) _defendSource->Remove(_defendToken);
  _defendSource = nullptr;
  _defendSourceAlive.reset();
}

void PlayerCombatManager::InitActiveSkillsManager(IActiveSkillsManager* activeSkills) {
  _buttonFamilies.clear();
  _buttonFamilies.push_back("Attack");
  std::string loadout;
  if (activeSkills) {
    for (IActiveSkill* skill : activeSkills->AllSkills()) {
      if (!skill) continue;
      engine::Debug::Log(SkillTypeText(skill->Type()));
      loadout += (loadout.empty() ? "" : " ") + ClassName(typeid(*skill));
      const std::string& family = skill->Family();
      if (family == "Attack") continue;
      if (std::find(_buttonFamilies.begin(), _buttonFamilies.end(), family) == _buttonFamilies.end())
        _buttonFamilies.push_back(family);
    }
  }
  // The loadout by the skills' class names, as the run's summary counts their uses.
  engine::Debug::Log("hero skills: " + loadout);
  // One button per family, each first shown available; then the task manager starts (its
  // first answers, such as the "Ultimate" condition, find the buttons in place).
  if (InputScreen* screen = UI::GetScreen<InputScreen>()) {
    auto data = [](const std::string& family) {
      return SkillButtonData{std::string(), InvokedSkillResponse(family, 0, SkillResponseType::Available)};
    };
    std::vector<SkillButtonData> skills;
    for (std::size_t i = 1; i < _buttonFamilies.size(); ++i) skills.push_back(data(_buttonFamilies[i]));
    screen->InitAbilities(data(_buttonFamilies.front()), skills);
  }
  if (ISkillTaskManager* tasks = SkillTaskManager()) tasks->Initialize();
}

std::vector<AbstractUnit*> PlayerCombatManager::EnemyAround() const { return EnemyManager::activeEnemies(); }

void PlayerCombatManager::ForEachEnemyAround(const std::function<void(AbstractUnit*)>& visit) const {
  EnemyManager::ForEachActive(visit);
}

float PlayerCombatManager::MinDistanceToTarget() {
  float best = std::numeric_limits<float>::max();
  AbstractUnit* hero = Unit();
  if (!hero) return best;
  EnemyManager::ForEachActive([&](AbstractUnit* enemy) {
    if (UnitUtility::IsFacingToTarget(hero, enemy->transform()))
      best = std::min(best, UnitUtility::DistanceToUnit(hero, enemy));
  });
  return best;
}

bool PlayerCombatManager::IsNearbyEnemyDown() {
  AbstractUnit* hero = Unit();
  UnitStatsManager* stats = hero ? hero->StatsManager() : nullptr;
  if (!stats) return false;
  const float range = stats->StaticStats.GetStat(StaticStatsUtility::GROUNDED_ATTACK_RANGE);
  bool down = false;
  EnemyManager::ForEachActive([&](AbstractUnit* enemy) {
    if (down || !UnitUtility::IsFacingToTarget(hero, enemy->transform())) return;
    if (engine::Vector3::Distance(hero->transform().position(), enemy->transform().position()) > range) return;
    // Only lying where a ground hit reaches it: a unit that just landed (GROUNDHIT) or still
    // flies (KNOCKDOWN) takes no hit, so a stomp on it would be wasted.
    UnitState* state = enemy->State();
    down = state && state->State() == UNITSTATE::KNOCKDOWNGROUNDED;
  });
  return down;
}

}  // namespace game
