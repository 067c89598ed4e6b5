#pragma once
// The base of the fatalities that web their victim before they strike (the knee finish and
// the web flip strike). Type Fatality (32768).
//
// - Target: the finder covers the model's usageRange ahead only, grounded targets only, with
//   no depth limit, and never a target in DEATH, GROUNDHIT, KNOCKDOWN or KNOCKDOWNGROUNDED; it
//   keeps its target while that stays valid. Available: the base test and a target.
// - Use: the target becomes the victim; ATTACK, the skill layer, gravity off, the animation
//   events subscribed; then the skill's routine (a chain of skill states).
// - "spawnWeb": a web already out is let go (the hero's end first), then a soft web flies from
//   the hero's right hand to the victim's chest in webSpawnDuration; when the skill says so
//   (WebSchedulesImpact) the web's impact on the victim follows webSpawnDuration later.
//   "despawnWeb" lets the web go the same way.
// - Impact, on a victim still there: its hub hears the hit ("TakeHit"), its running skills are
//   interrupted by the skill's break priority and it stops moving; then the skill's own part
//   (WebImpact).
// - Every end (completion or interruption): the finder forgets, the state machine exits (is
//   interrupted), the events are dropped, the layer comes back, the body moves to its model,
//   gravity is on, the web is let go and an impact still waiting is cancelled (so an
//   interrupted fatality never hits later); the base's clean end leaves the hero IDLE.
// - The jump target is written into a copy of the model's jump settings just before each
//   jump, so units sharing a model never see each other's.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/routine/RoutineScheduler.h"
#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/IWebShooter.h"
#include "game/skills/SkillStateMachine.h"
#include "game/skills/fatality/WebFatalityModel.h"
#include "game/skills/targeting/TargetFinder.h"

namespace game {

class WebFatalitySkill : public AbstractActiveSkill<WebFatalityModel> {
 public:
  WebFatalitySkill(AbstractUnit* unit, const WebFatalityModel& model);
  ~WebFatalitySkill() override;

  SkillType Type() const override { return SkillType::Fatality; }
  bool IsAvailable() override;

  AbstractUnit* SelectedEnemy() const { return _selectedEnemy.Get(); }
  // The finder's kept target (the victim of the next use).
  AbstractUnit* FoundTarget() { return _finder.Target(); }
  bool HasWeb() const { return _web != 0; }
  bool IsImpactPending() const;

 protected:
  void OnUse() override;
  void OnSkillComplete() override { AttackEnded(false); }
  void OnInterrupt() override { AttackEnded(true); }
  void AnimatorEventsListener(const std::string& eventName) override;

  // Hooks of the concrete fatalities.
  virtual void OnUsed() {}
  // Asked after each web is shot: whether its impact follows.
  virtual bool WebSchedulesImpact() = 0;
  // The rest of the impact on a victim that is still there (after the common stop).
  virtual void WebImpact(AbstractUnit* victim) = 0;
  // Events other than the web's.
  virtual void OnAnimationEvent(const std::string&) {}

  // The victim's x minus (both capsule radii + extraX) times the hero's facing, at height y
  // and the victim's depth; null settings without a victim.
  JumpAnimationSettings JumpBeside(const JumpAnimationSettings& settings, AbstractUnit* victim, float extraX,
                                   float y) const;
  // Sends the hit to the victim alone through the hero's sender.
  void SendToVictim(const DamageObjectPtr& hit);
  void SetVictimState(UNITSTATE state);

  SkillStateMachine _stateMachine;

 private:
  void SpawnWeb();
  void DespawnWeb();
  void Impact();
  void AttackEnded(bool interrupted);

  TargetFinder _finder;
  engine::Ref<AbstractUnit> _selectedEnemy;
  IWebShooter::WebId _web = 0;
  bool _noShooterLogged = false;
  engine::RoutineHandle _impact;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game
