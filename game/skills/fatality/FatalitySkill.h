#pragma once
// A finishing move that takes turns with several fatalities, paid with attack power. Type
// Fatality (32768).
// - At creation FatalityList is put in a random order (one draw of the seeded source per
//   entry), kept for the skill's life.
// - Available: the base test, the unit's "attackPower" at least
//   AttackPowerSettings.attackPowerForUltimate, and a valid fatality: from the current index,
//   up to once per entry, the unit's skill of that entry (an empty skill when it does not hold
//   it) is taken when available, else the index moves on (wrapping).
// - Use: invulnerable, on the skill layer, ATTACK, then the routine, whose first step starts
//   the selected fatality as the picker's successor (the hand-over) inside the start. The
//   price is spent only when the fatality runs; otherwise the picker interrupts itself
//   (Failed) and nothing is spent.
// - Routine: waits while the fatality runs, resets it (Inactive, ready again) and completes.
// - Every end: the selection is forgotten, the invulnerability goes, and the index moves on,
//   so consecutive uses cycle through the order and skip what is not available. Interrupting
//   the picker leaves its fatality running; the base's clean end then leaves the hero to it.

#include <vector>

#include "game/skills/AbstractActiveSkill.h"
#include "game/skills/fatality/FatalitySkillModel.h"

namespace game {

class FatalitySkill : public AbstractActiveSkill<FatalitySkillModel> {
 public:
  FatalitySkill(AbstractUnit* unit, const FatalitySkillModel& model);

  SkillType Type() const override { return SkillType::Fatality; }
  bool IsAvailable() override;

  const std::vector<std::shared_ptr<ActiveSkillModel>>& ShuffledModels() const { return _shuffleSkillModels; }
  int SkillIndex() const { return _skillIndex; }
  IActiveSkill* SelectedFatality() const { return _selectedFatality.get(); }

 protected:
  void OnInterrupt() override { FatalityEnded(); }
  void OnSkillComplete() override { FatalityEnded(); }
  void OnUse() override;
  engine::Routine SkillSequence() override;

 private:
  bool HasValidSkill();
  void SelectNextSkill();
  void FatalityEnded();
  static engine::Routine Sequence(FatalitySkill* skill, ActiveSkillPtr fatality);

  int _attackPowerForUltimate;
  std::vector<std::shared_ptr<ActiveSkillModel>> _shuffleSkillModels;
  ActiveSkillPtr _selectedFatality;
  int _skillIndex = 0;
};

}  // namespace game
