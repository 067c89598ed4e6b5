/*
 * Plays a shuffled list of fatalities in turn, one per use, and pays when the chosen one runs. The
 * availability test settles on an entry and moves the shared index, the use starts that entry
 * through the routine, and either kind of end steps the index past it. The test must therefore
 * come before each use.
 */
#include "game/skills/fatality/FatalitySkill.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "game/combat/CombatManager.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/foundation/utility/GameRandom.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/AttackPowerCost.h"
#include "game/skills/EmptySkill.h"
#include "game/skills/fatality/FatalityModelList.h"
#include "game/units/UnitUtility.h"

namespace game {

std::shared_ptr<IActiveSkill> FatalitySkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<FatalitySkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> FatalitySkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<FatalitySkillModel>();
  if (!ActiveSkillModelRegistry::ReadBaseFields(node, *model, reader)) return nullptr;
  if (!FatalityModelList::Read(node, "FatalityList", model->FatalityList, reader)) return nullptr;
  return model;
}

void FatalitySkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

FatalitySkill::FatalitySkill(AbstractUnit* unit, const FatalitySkillModel& model)
    : AbstractActiveSkill(unit, model), _attackPowerForUltimate(AttackPowerCost::ForUltimate()) {
  // Shuffles by sorting on random keys: entries A, B, C with keys 7, 2, 5 come out as B, C, A. The
  // stable sort keeps list order when keys are equal.
  std::vector<std::pair<std::uint32_t, std::shared_ptr<ActiveSkillModel>>> keyed;
  for (const auto& entry : model.FatalityList) keyed.emplace_back(GameRandom().NextUInt32(), entry);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [key, entry] : keyed) _shuffleSkillModels.push_back(std::move(entry));
}

bool FatalitySkill::IsAvailable() {
  return AbstractActiveSkill::IsAvailable() && AttackPowerCost::Affords(Unit(), _attackPowerForUltimate) &&
         HasValidSkill();
}

// Changes state though it reads like a query: the index stays on the entry found. With three
// entries and index 2 it tries 2, 0, 1; if all fail, the index has wrapped back to 2.
bool FatalitySkill::HasValidSkill() {
  CombatManager* hub = Combat();
  IActiveSkillsManager* skills = hub ? hub->ActiveSkills() : nullptr;
  for (std::size_t tries = 0; tries < _shuffleSkillModels.size(); ++tries) {
    const std::shared_ptr<ActiveSkillModel>& model = _shuffleSkillModels[static_cast<std::size_t>(_skillIndex)];
    _selectedFatality = skills && model ? skills->Get(model.get()) : std::make_shared<EmptySkill>();
    if (_selectedFatality && _selectedFatality->IsAvailable()) return true;
    SelectNextSkill();
  }
  _selectedFatality.reset();
  return false;
}

void FatalitySkill::SelectNextSkill() {
  const int count = static_cast<int>(_shuffleSkillModels.size());
  // The count check avoids a modulo by zero for an empty list.
  _skillIndex = count > 0 ? (_skillIndex + 1) % count : 0;
}

void FatalitySkill::OnUse() {
  MadeInvulnerable();
  UnitUtils::UseSkillLayer(Unit());
  SetState(UNITSTATE::ATTACK);
  StartSkillSequence();
  // Can be checked at once because the routine's first step has already run inside the start.
  if (_selectedFatality && _selectedFatality->Status() == SkillStatus::Running) {
    AttackPowerCost::Spend(Unit(), _attackPowerForUltimate);
    return;
  }
  // Skipped when the picker has already ended during the start, so it does not end twice.
  if (Status() == SkillStatus::Running) Interrupt();
}

engine::Routine FatalitySkill::SkillSequence() { return Sequence(this, _selectedFatality); }

// The fatality is taken by value, so the routine keeps it alive even after FatalityEnded clears
// the selection.
engine::Routine FatalitySkill::Sequence(FatalitySkill* skill, ActiveSkillPtr fatality) {
  if (!fatality) co_return;
  fatality->UseHandedOver();
  // A fatality that did not start leaves the picker to give up in its use.
  if (fatality->Status() != SkillStatus::Running) co_return;
  while (fatality->Status() == SkillStatus::Running) co_await engine::NextFrame{};
  // The picker ended meanwhile (interrupted): its fatality is left as it is.
  if (skill->Status() != SkillStatus::Running) co_return;
  fatality->Reset();
  skill->SkillComplete();
}

void FatalitySkill::FatalityEnded() {
  _selectedFatality.reset();
  MadeNonInvulnerable();
  // The index still points at the entry just used; without this step the next test would try that
  // one first.
  SelectNextSkill();
}

}  // namespace game
