#pragma once
// The hero's task manager: every input that does not start a jump reaches HandleEvent with
// the input action's name (a skill family: "Attack", "Ultimate", ...) and the button phase.
//
// HandleEvent(family, phase):
// 1. A unit that is not alive gets nothing (no skill is asked, nothing is sent).
// 2. While skills run (registry order), the first of these that applies ends it:
//    - continue: the first running skill of the family whose TryContinue(phase) accepts;
//      SuccessUsage is sent with its family and cooldown;
//    - chain: for each running skill, its chain rule's next skills of this phase and family,
//      in rule order: the first available one is queued on the running skill (a skill that
//      already has a follow-up keeps it). Nothing is sent;
//    - interrupt: for each running skill, its interrupt rule's next skills of this phase: the
//      first of the family that is available wins; the running skill is interrupted (no
//      priority test) and the winner is handed the unit (UseHandedOver). Nothing is sent;
//    - otherwise the input is dropped. The start step is never used while a skill runs.
//    Chain and interrupt candidates are judged inside a hand-over scope, so ATTACK (the state
//    the running skill holds) does not make them unavailable.
// 3. Nothing runs: the family's sequence is mapped to the unit's skills (an unheld model gives
//    the empty skill, which never matches). A PRESS counts as a RELEASE when none of these
//    skills starts on HOLD or PRESS. The first skill of that trigger that is available is
//    taken: already Running, nothing; otherwise it is used and its family and cooldown are
//    sent, SuccessUsage when it started (went Running during the use) and is not Failed right
//    after, else StartFailure. Unavailable skills are passed over silently.
// Answers go to the unit's combat hub (CombatManager::SkillInvoked).
//
// The "Ultimate" button follows the unit's attack power (its "attackPower" resource): at
// construction, then whenever the value read once per frame differs from the previous read
// (while the unit's object exists), AttackPowerChanged sends the "Ultimate" family
// ErrorCondition below AttackPowerSettings.attackPowerForUltimate, else Available, cooldown 0,
// both to the input screen directly and through the combat hub. Initialize and
// UpdateFatalityState send it again on every call. A unit without that resource gets no
// "Ultimate" answers.
//
// The input screen: the first Initialize subscribes to the hub's SendSkillResponse (once,
// however often Initialize runs), and every answer raised there is handed to the input
// screen (SendToInputScreen: the screen of the UI registry, when there is one). So the
// "Ultimate" answers reach the screen twice, directly and through the hub.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/reactive/ScopedSubscription.h"
#include "game/skills/AbstractSkillTaskManager.h"
#include "game/skills/ActiveSkillsUsageSequence.h"

namespace game {

class CombatManager;
struct InvokedSkillResponse;

class SkillTaskManager : public AbstractSkillTaskManager {
 public:
  static inline const std::string FATALITY_FAMILY_NAME = "Ultimate";

  SkillTaskManager(AbstractUnit* unit, std::shared_ptr<IActiveSkillsManager> skillsManager,
                   const std::vector<ActiveSkillContainer>& containers,
                   std::shared_ptr<const ActiveSkillsUsageSequence> usageSequence);
  ~SkillTaskManager() override;

  void Initialize() override;
  void UpdateFatalityState();
  void HandleEvent(const std::string& family, BUTTONSTATE state) override;
  using AbstractSkillTaskManager::GetPreparedSkill;
  // The first skill of the unit, in registry order, that is available; null when none is.
  ActiveSkillPtr GetPreparedSkill() override;
  // The first skill of the family's sequence that belongs to the family, is available and
  // has a usage range other than (0, 0); null when none qualifies.
  ActiveSkillPtr GetPreparedSkill(const std::string& family) override;

  void AttackPowerChanged(int power);

 protected:
  // Hands an answer to the input screen's skill buttons. (The construction's answer reaches
  // this class's own version, since it is sent from the constructor.)
  virtual void SendToInputScreen(const InvokedSkillResponse& response);
  // Raises the answer through the unit's combat hub.
  void SendResponse(const InvokedSkillResponse& response);

 private:
  bool TryContinue(const std::vector<ActiveSkillPtr>& running, const std::string& family, BUTTONSTATE state);
  bool TryStartNext(const std::vector<ActiveSkillPtr>& running, const std::string& family, BUTTONSTATE state);
  bool TryInterrupt(const std::vector<ActiveSkillPtr>& running, const std::string& family, BUTTONSTATE state);
  void TryStart(const std::string& family, BUTTONSTATE state);
  void WatchAttackPower();
  // The unit's current attack power; false when the unit has no such resource.
  bool CurrentAttackPower(int& power) const;

  std::shared_ptr<const ActiveSkillsUsageSequence> _usageSequence;
  engine::ScopedSubscription _attackPowerWatch;
  engine::Ref<CombatManager> _responsesHub;
  engine::EventToken _responsesToken = 0;
};

}  // namespace game
