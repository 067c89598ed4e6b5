#pragma once
// The web launcher: the hero shoots a web at an enemy and hands it, by the way the button is
// used, to a follow-up (tap: a strike; hold: a throw or a yank), or to the air yank at once
// for an enemy thrown into the air. Type WebStrike (64).
//
// - Available: cooldown 0, a target (HasTarget) and a follow-up available for it. HasTarget:
//   the kept enemy while it lives; else an enemy in an AirLaunch reaction, else one in a
//   WebDisable reaction (depth ZScanRange / 2, any distance; forward only; not behind another
//   when DoRaycast); else the web target finder over usageRange. The follow-ups are told the
//   enemy (SetTarget) before they are asked.
// - Use: the air yank available: it gets the enemy and the launcher ends at once (Failed,
//   the enemy left to the yank). Otherwise ATTACK, the hero stops; the routine turns to the
//   enemy, plays the shot (its "spawnWeb" shoots the web from the right hand to the enemy's
//   chest over webSpawnDuration), waits for the web (at most the shot's clip + 0.5 s; no web:
//   it ends as with no follow-up), then picks:
//     tap and hold follow-ups both available: up to waitForContinueDuration for the first
//     RELEASE or HOLD, then up to as long again, then HOLD; only tap ones: RELEASE; only hold
//     ones: HOLD; none: the web is let go and the launcher completes (IDLE).
//   RELEASE takes the first available strike; HOLD the first available throw, else yank.
//   The chosen one gets the enemy and the web through the hand-over; the launcher completes.
// - TryContinue(RELEASE or HOLD) is kept while the button's state is still None or PRESS.
// - Completion forgets the enemy and the handed web. Interruption lets the web go, and an
//   enemy left in HIT gets its reactions and routines stopped.

#include <vector>

#include "engine/routine/Routine.h"
#include "game/skills/targeting/UnitWithReactionFinder.h"
#include "game/skills/web/AbstractWebSkill.h"
#include "game/skills/web/WebSkillLauncherModel.h"

namespace game {

class WebSkillLauncher : public AbstractWebSkill<WebSkillLauncherModel> {
 public:
  WebSkillLauncher(AbstractUnit* unit, const WebSkillLauncherModel& model);

  SkillType Type() const override { return SkillType::WebStrike; }
  bool IsAvailable() override;
  bool TryContinue(BUTTONSTATE state) override;

  bool HasTarget();
  bool IsAnySkillAvailable();
  bool HasAnyClickSkill();
  bool HasAnyHoldSkill();
  // The follow-up for the button's state: HOLD a throw, else a yank; RELEASE a strike.
  IActiveSkill* GetActiveSkill(BUTTONSTATE state);
  BUTTONSTATE ButtonState() const { return buttonState; }

 protected:
  void OnUse() override;
  void OnSkillComplete() override;
  void OnInterrupt() override;
  engine::Routine SkillSequence() override;
  void AnimatorEventsListener(const std::string& eventName) override;

 private:
  static engine::Routine Launch(WebSkillLauncher* self);
  // The hero's instance of a follow-up model (null when he does not hold it), told the enemy.
  IActiveSkill* GetSkill(const ActiveSkillModel* model);
  IActiveSkill* GetAvailableSkillInLists(const std::vector<const std::vector<std::shared_ptr<ActiveSkillModel>>*>& lists);
  bool AirYankAvailable();
  void WebShoot(engine::Transform* target, float flyDuration, WebType type);
  void EndWithoutFollowUp();

  BUTTONSTATE buttonState = BUTTONSTATE::None;
  bool webSpawned = false;
  UnitWithReactionFinder airLaunchFinder;
  UnitWithReactionFinder webDisabledLaunchFinder;
};

}  // namespace game
