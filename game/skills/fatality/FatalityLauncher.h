#pragma once
// The hero's "Ultimate" button when the hero owns fatalities: a skill without an animation of
// its own that hands the hero to one fatality and pays for it. Type Fatality (32768).
// - Threshold: AttackPowerSettings.attackPowerForUltimate, read once when the skill is made.
// - IsAvailable (in place of the base test: the launcher's own cooldown, the unit's state and
//   ground are left to the fatality): the unit's "attackPower" is at least the threshold and
//   a fatality can be prepared: every entry of the model's list is asked in order (an entry
//   the unit does not hold answers as an empty skill) and the last available one is kept.
// - Use: the routine waits one frame, then the launcher completes.
// - Completion: the prepared fatality is started as the launcher's successor (the hand-over)
//   and the threshold is spent only when it runs (or has already finished) afterwards; a
//   fatality that refuses (the hero was hit in that frame) costs nothing and is logged.
// - An interrupt during the frame spends nothing and starts nothing.

#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/fatality/FatalityLauncherModel.h"

namespace game {

class FatalityLauncher : public AbstractActiveSkill<FatalityLauncherModel> {
 public:
  FatalityLauncher(AbstractUnit* unit, const FatalityLauncherModel& model);

  SkillType Type() const override { return SkillType::Fatality; }
  bool IsAvailable() override;

  IActiveSkill* PreparedFatality() const { return _preparedFatality.get(); }

 protected:
  void OnInterrupt() override {}
  void OnSkillComplete() override;
  void OnUse() override { StartSkillSequence(); }
  engine::Routine SkillSequence() override;

 private:
  bool PrepareFatality();
  static engine::Routine WaitAFrame(FatalityLauncher* skill);

  int _attackPowerForUltimate;
  ActiveSkillPtr _preparedFatality;
};

}  // namespace game
