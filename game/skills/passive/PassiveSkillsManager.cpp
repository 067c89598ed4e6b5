#include "game/skills/passive/PassiveSkillsManager.h"

#include "engine/reactive/ObserveEveryValueChanged.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/UnitResourcesList.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitStatsManager.h"

namespace game {

PassiveSkillsManager::PassiveSkillsManager(AbstractUnit* unit) : _unit(unit) {}

std::vector<std::pair<std::string, PassiveSkillPtr>> PassiveSkillsManager::Skills() const {
  return {_skills.begin(), _skills.end()};
}

IPassiveSkill* PassiveSkillsManager::Get(const std::string& skillName) const {
  auto it = _skills.find(skillName);
  return it == _skills.end() ? nullptr : it->second.get();
}

void PassiveSkillsManager::Add(const std::shared_ptr<const PassiveSkillModel>& model) {
  if (!model) return;
  const std::string name = model->SkillName();
  if (_skills.count(name) != 0) return;
  if (PassiveSkillPtr skill = model->CreateSkill(_unit.Get())) {
    _skills.emplace(name, std::move(skill));
    Changed();
  }
}

void PassiveSkillsManager::Changed() {
  ++_version;
  // Inside the tick the snapshot is being walked: Tick lets it go once the walk is over.
  if (!_inTick) _ticking.clear();
}

void PassiveSkillsManager::Remove(const PassiveSkillModel& model) {
  auto it = _skills.find(model.SkillName());
  if (it == _skills.end()) return;
  PassiveSkillPtr skill = it->second;
  _skills.erase(it);
  Changed();
  if (skill->IsActive()) skill->Disable();
}

void PassiveSkillsManager::Init() {
  if (_isInited) return;
  _isInited = true;
  AbstractUnit* unit = _unit.Get();
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  if (stats && stats->Resources && stats->Resources->Storage().IsRegistered(UnitResourcesList::health)) {
    auto health = stats->Resources->Storage().GetResourceAmount(UnitResourcesList::health);
    bool first = true;
    _eventsListeners = engine::ObserveEveryValueChanged(
                           *health, [health] { return health->Value(); },
                           [this, first](const int&) mutable {
                             // The first value arrives at once; Init reports the health itself.
                             if (first) {
                               first = false;
                               return;
                             }
                             HandleEvent(UnitEvent::HealthChanged);
                           },
                           engine::FrameKind::FixedUpdate)
                           .AddTo(unit);
  }
  for (auto& [name, skill] : _skills) skill->Enable();
  HandleEvent(UnitEvent::HealthChanged);
}

void PassiveSkillsManager::HandleEvent(UnitEvent unitEvent) {
  // A snapshot: a stage change may add or remove skills while it is told.
  for (const auto& [name, skill] : Skills()) skill->HandleEvent(unitEvent);
}

void PassiveSkillsManager::Tick(float deltaTime) {
  // A snapshot, since a tick may add or drop skills.
  if (_tickingVersion != _version) {
    _ticking.clear();
    for (const auto& [name, skill] : _skills) _ticking.push_back(skill);
    _tickingVersion = _version;
  }
  _inTick = true;
  for (const PassiveSkillPtr& skill : _ticking) skill->Tick(deltaTime);
  _inTick = false;
  bool allOn = _tickingVersion == _version;
  if (!allOn) _ticking.clear();
  for (std::size_t i = 0; allOn && i < _ticking.size(); ++i) allOn = _ticking[i]->IsActive();
  // The snapshot still is _skills and every skill is on: nothing to drop.
  if (allOn) return;
  _ticking.clear();
  _tickingVersion = ~std::uint64_t{0};
  for (auto it = _skills.end(); it != _skills.begin();) {
    --it;
    if (!it->second->IsActive()) {
      PassiveSkillPtr dropped = it->second;
      it = _skills.erase(it);
      ++_version;
      // A skill that was never on may still hold a change on the unit.
      dropped->Disable();
    }
  }
}

void PassiveSkillsManager::Clean() {
  for (const auto& [name, skill] : Skills())
    if (skill->IsActive()) skill->Disable();
  _skills.clear();
  Changed();
}

}  // namespace game
