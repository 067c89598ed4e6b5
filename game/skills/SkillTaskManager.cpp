/*
 * Turns button events into skill actions and the unit's attack power into answers for the fatality
 * button. While skills run, an event is offered to them step by step until one step acts; only an
 * idle unit starts a skill from the family's sequence. Answers go out through the combat hub, and
 * Initialize links that hub to the input screen. Until then only the direct call in
 * AttackPowerChanged takes an answer from here to the screen.
 */
#include "game/skills/SkillTaskManager.h"

#include "engine/reactive/ObserveEveryValueChanged.h"
#include "game/units/AttackPowerSettings.h"
#include "game/combat/CombatManager.h"
#include "game/foundation/config/ConfigData.h"
#include "game/foundation/screens/UI.h"
#include "game/meta/IntResourcesService.h"
#include "game/meta/UnitResourcesList.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/core/InvokedSkillResponse.h"
#include "game/ui/InputScreen.h"
#include "game/foundation/screens/UI.h"
#include "game/units/AbstractUnit.h"
#include "game/units/UnitStatsManager.h"

namespace game {

namespace {

// A short skill may run and finish inside its own use, so having seen Running counts even if the
// status has moved on. Failed overrides that: a skill that went Running and then Failed did not
// start.
bool IsStarted(IActiveSkill& skill, bool sawRunning) {
  const SkillStatus status = skill.Status();
  if (status == SkillStatus::Failed) return false;
  return sawRunning || status == SkillStatus::Running;
}

}  // namespace

SkillTaskManager::SkillTaskManager(AbstractUnit* unit, std::shared_ptr<IActiveSkillsManager> skillsManager,
                                   const std::vector<ActiveSkillContainer>& containers,
                                   std::shared_ptr<const ActiveSkillsUsageSequence> usageSequence)
    : AbstractSkillTaskManager(unit, std::move(skillsManager), containers), _usageSequence(std::move(usageSequence)) {
  // The watch calls back into this object before the constructor returns, so it must come after
  // the members are built.
  WatchAttackPower();
}

SkillTaskManager::~SkillTaskManager() {
  // The hub's listener holds a bare pointer to this object and has to be removed before the object
  // goes away.
  if (CombatManager* hub = _responsesHub.Get(); hub && _responsesToken != 0) hub->SendSkillResponse.Remove(_responsesToken);
}

// Keeps a missing resource apart from an amount of zero: zero is a valid power and gets an answer,
// while a missing resource returns false and leaves the argument untouched.
bool SkillTaskManager::CurrentAttackPower(int& power) const {
  AbstractUnit* unit = Unit();
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  if (!stats || !stats->Resources || !stats->Resources->Storage().IsRegistered(UnitResourcesList::attackPower))
    return false;
  power = stats->Resources->Amount(UnitResourcesList::attackPower);
  return true;
}

void SkillTaskManager::WatchAttackPower() {
  AbstractUnit* unit = Unit();
  int power = 0;
  // The watch is set up only here, during construction. A resource registered later is not
  // followed, though UpdateFatalityState still reads it when called.
  if (!unit || !CurrentAttackPower(power)) return;
  auto amount = unit->StatsManager()->Resources->Storage().GetResourceAmount(UnitResourcesList::attackPower);
  // The first value arrives at once: that is the construction's answer.
  _attackPowerWatch = engine::ObserveEveryValueChanged(*amount, [amount] { return amount->Value(); },
                                                       [this](const int& value) { AttackPowerChanged(value); })
                          .AddTo(unit);
}

void SkillTaskManager::Initialize() {
  // Token 0 means not subscribed. If the unit has no hub yet, the token stays 0 and the next
  // Initialize tries again.
  if (_responsesToken == 0) {
    if (CombatManager* hub = CombatManager::Of(Unit())) {
      _responsesHub = hub;
      _responsesToken =
          hub->SendSkillResponse.Add([this](const InvokedSkillResponse& response) { SendToInputScreen(response); });
    }
  }
  UpdateFatalityState();
}

void SkillTaskManager::UpdateFatalityState() {
  int power = 0;
  if (CurrentAttackPower(power)) AttackPowerChanged(power);
}

void SkillTaskManager::AttackPowerChanged(int power) {
  // The threshold itself is enough: if it were 100, a power of 99 would give ErrorCondition and
  // 100 would give Available.
  const int threshold = ConfigData::GetOrDefault<AttackPowerSettings>().attackPowerForUltimate;
  const InvokedSkillResponse response(
      FATALITY_FAMILY_NAME, 0, power < threshold ? SkillResponseType::ErrorCondition : SkillResponseType::Available);
  SendToInputScreen(response);
  SendResponse(response);
}

void SkillTaskManager::SendToInputScreen(const InvokedSkillResponse& response) {
  if (InputScreen* screen = UI::GetScreen<InputScreen>()) screen->HandleSkillResponse(response);
}

void SkillTaskManager::SendResponse(const InvokedSkillResponse& response) {
  AbstractUnit* unit = Unit();
  if (auto* hub = CombatManager::Of(unit)) hub->SkillInvoked(response);
}

void SkillTaskManager::HandleEvent(const std::string& family, BUTTONSTATE state) {
  AbstractUnit* unit = Unit();
  UnitStatsManager* stats = unit ? unit->StatsManager() : nullptr;
  if (!stats || !stats->IsAlive() || !_skillsManager) return;
  // Held by the manager's handles: a listener may take a skill out of the registry meanwhile.
  std::vector<ActiveSkillPtr> running;
  for (IActiveSkill* skill : _skillsManager->ActiveSkills())
    if (skill) running.push_back(_skillsManager->Get(skill->Id()));
  if (running.empty()) {
    TryStart(family, state);
    return;
  }
  // Each step returns true only when it has acted, so one event has one effect: a press that
  // continues a skill does not also queue the next one.
  if (TryContinue(running, family, state)) return;
  if (TryStartNext(running, family, state)) return;
  TryInterrupt(running, family, state);
}

bool SkillTaskManager::TryContinue(const std::vector<ActiveSkillPtr>& running, const std::string& family,
                                   BUTTONSTATE state) {
  for (const ActiveSkillPtr& skill : running) {
    // The family is compared first, so a running skill of another family is never asked to
    // continue and cannot react to this button.
    if (skill->Family() != family || !skill->TryContinue(state)) continue;
    SendResponse(InvokedSkillResponse(skill->Family(), skill->Cooldown(), SkillResponseType::SuccessUsage));
    return true;
  }
  return false;
}

bool SkillTaskManager::TryStartNext(const std::vector<ActiveSkillPtr>& running, const std::string& family,
                                    BUTTONSTATE state) {
  if (!_usageSequence) return false;
  // The scope lasts until the function returns, so it covers every availability check in the loops
  // below.
  AbstractActiveSkillBase::HandOverScope handOver(Unit());
  for (const ActiveSkillPtr& skill : running) {
    const auto* rule = _usageSequence->GetAvailableSkillsForSequence(skill->Key());
    if (!rule) continue;
    for (const auto& model : *rule) {
      if (!model || model->useButtonTrigger != state || model->skillFamily != family) continue;
      // Needs no null check: a model the unit does not hold gives the empty skill, which is never
      // available and is passed over below.
      ActiveSkillPtr next = _skillsManager->Get(model.get());
      if (!next->IsAvailable()) continue;
      skill->AddNextSkillToSequence(std::move(next));
      // The event is used up even if the running skill keeps an earlier follow-up, so the
      // interrupt step is not tried.
      return true;
    }
  }
  return false;
}

bool SkillTaskManager::TryInterrupt(const std::vector<ActiveSkillPtr>& running, const std::string& family,
                                    BUTTONSTATE state) {
  if (!_usageSequence) return false;
  for (const ActiveSkillPtr& skill : running) {
    const auto* rule = _usageSequence->GetAvailableSkillsForInterruption(skill->Key());
    if (!rule) continue;
    for (const auto& model : *rule) {
      if (!model || model->useButtonTrigger != state || model->skillFamily != family) continue;
      ActiveSkillPtr winner = _skillsManager->Get(model.get());
      {
        // The scope closes before the interruption, so the relaxed rule applies to the
        // availability check alone.
        AbstractActiveSkillBase::HandOverScope handOver(Unit());
        if (!winner->IsAvailable()) continue;
      }
      // Comes after the availability check, so a candidate that cannot run does not cost the unit
      // its running skill. It must precede the hand-over, as the winner takes the unit over from
      // this skill.
      skill->Interrupt();
      winner->UseHandedOver();
      return true;
    }
  }
  return false;
}

void SkillTaskManager::TryStart(const std::string& family, BUTTONSTATE state) {
  const auto* sequence = _usageSequence ? _usageSequence->GetSequence(family) : nullptr;
  if (!sequence || sequence->empty()) return;
  std::vector<ActiveSkillPtr> skills;
  skills.reserve(sequence->size());
  for (const auto& model : *sequence) skills.push_back(_skillsManager->Get(model.get()));

  // If a sequence holds only RELEASE skills, the press already starts one. A single HOLD or PRESS
  // skill in it, available or not, keeps the event a PRESS, and RELEASE skills then wait for the
  // button to come up.
  if (state == BUTTONSTATE::PRESS) {
    bool pressOrHold = false;
    for (const ActiveSkillPtr& skill : skills)
      if (skill->UseTrigger() == BUTTONSTATE::PRESS || skill->UseTrigger() == BUTTONSTATE::HOLD) pressOrHold = true;
    if (!pressOrHold) state = BUTTONSTATE::RELEASE;
  }

  for (const ActiveSkillPtr& skill : skills) {
    if (skill->UseTrigger() != state || !skill->IsAvailable()) continue;
    if (skill->Status() == SkillStatus::Running) return;
    // A use that the skill refuses leaves its status as it was: only a change to Running
    // during the use counts as a start.
    bool sawRunning = false;
    const engine::EventToken token = skill->setStatusAction().Add([&sawRunning](SkillStatus status) {
      if (status == SkillStatus::Running) sawRunning = true;
    });
    skill->Use();
    // The listener writes to a local variable by reference, so it must be gone before this
    // iteration ends.
    skill->setStatusAction().Remove(token);
    const SkillResponseType type =
        IsStarted(*skill, sawRunning) ? SkillResponseType::SuccessUsage : SkillResponseType::StartFailure;
    // The cooldown is read after the use, so the answer carries what the skill reports at that
    // point.
    SendResponse(InvokedSkillResponse(skill->Family(), skill->Cooldown(), type));
    // Only one skill is tried per event: after a StartFailure the later skills of the sequence are
    // not used instead.
    return;
  }
}

ActiveSkillPtr SkillTaskManager::GetPreparedSkill() {
  if (!_skillsManager) return nullptr;
  for (IActiveSkill* skill : _skillsManager->AllSkills())
    if (skill && skill->IsAvailable()) return _skillsManager->Get(skill->Id());
  return nullptr;
}

ActiveSkillPtr SkillTaskManager::GetPreparedSkill(const std::string& family) {
  const auto* sequence = _usageSequence ? _usageSequence->GetSequence(family) : nullptr;
  if (!sequence || !_skillsManager) return nullptr;
  for (const auto& model : *sequence) {
    // Unlike TryStart, this ignores the skill's trigger and uses nothing; it only picks a
    // candidate for the caller, in sequence order.
    ActiveSkillPtr skill = _skillsManager->Get(model.get());
    if (skill->Family() == family && skill->IsAvailable() && !(skill->UsageRange() == engine::Vector2(0, 0)))
      return skill;
  }
  return nullptr;
}

}  // namespace game
