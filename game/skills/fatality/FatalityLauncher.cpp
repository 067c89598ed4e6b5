/*
 * Starts one of several fatalities on the hero's behalf and charges attack power once it has
 * started. The availability test also makes the choice: it stores the fatality that the
 * completion, a frame after use, takes out and starts. A use therefore needs a passed test before
 * it.
 */
#include "game/skills/fatality/FatalityLauncher.h"

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "game/combat/CombatManager.h"
#include "game/core/IActiveSkillsManager.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/AttackPowerCost.h"
#include "game/skills/EmptySkill.h"
#include "game/skills/fatality/FatalityModelList.h"

namespace game {

std::shared_ptr<IActiveSkill> FatalityLauncherModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<FatalityLauncher>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> FatalityLauncherModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<FatalityLauncherModel>();
  if (!ActiveSkillModelRegistry::ReadBaseFields(node, *model, reader)) return nullptr;
  if (!FatalityModelList::Read(node, "fatality", model->fatality, reader)) return nullptr;
  return model;
}

void FatalityLauncherModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

FatalityLauncher::FatalityLauncher(AbstractUnit* unit, const FatalityLauncherModel& model)
    : AbstractActiveSkill(unit, model), _attackPowerForUltimate(AttackPowerCost::ForUltimate()) {}

bool FatalityLauncher::IsAvailable() {
  return AttackPowerCost::Affords(Unit(), _attackPowerForUltimate) && PrepareFatality();
}

// Rebuilds the choice from nothing at each call, so an earlier pick cannot linger. The loop does
// not stop at the first match: with entries A, B and C, of which A and C are available, C is kept.
// An empty list gives false.
bool FatalityLauncher::PrepareFatality() {
  _preparedFatality.reset();
  CombatManager* hub = Combat();
  IActiveSkillsManager* skills = hub ? hub->ActiveSkills() : nullptr;
  for (const std::shared_ptr<ActiveSkillModel>& model : Data().fatality) {
    ActiveSkillPtr fatality = skills && model ? skills->Get(model.get()) : std::make_shared<EmptySkill>();
    if (fatality && fatality->IsAvailable()) _preparedFatality = std::move(fatality);
  }
  return _preparedFatality && _preparedFatality->IsAvailable();
}

engine::Routine FatalityLauncher::SkillSequence() { return WaitAFrame(this); }

// Holds a bare pointer across the frame, so the skill must outlive its routine.
engine::Routine FatalityLauncher::WaitAFrame(FatalityLauncher* skill) {
  co_await engine::NextFrame{};
  skill->SkillComplete();
}

void FatalityLauncher::OnSkillComplete() {
  // Moved into a local first, so the launcher no longer holds the fatality while it starts.
  ActiveSkillPtr fatality = std::move(_preparedFatality);
  _preparedFatality.reset();
  if (!fatality) return;
  fatality->UseHandedOver();
  const SkillStatus status = fatality->Status();
  // Success counts too, because a fatality may finish inside the hand-over call itself.
  if (status == SkillStatus::Running || status == SkillStatus::Success) {
    AttackPowerCost::Spend(Unit(), _attackPowerForUltimate);
    return;
  }
  engine::Debug::LogWarning(
      engine::Format("The fatality {0} did not start; no attack power was spent", fatality->Key()));
}

}  // namespace game
