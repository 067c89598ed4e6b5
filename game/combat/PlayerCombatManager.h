#pragma once
// The hero's combat hub: the enemies around are the active enemies of the level; while it is
// enabled the hero blocks while the "Defend" action is pressed or held (SetDefendState); the
// skill buttons are set up from the hero's skills (InitActiveSkillsManager: each family once,
// the first skill of a family wins) on the input screen, whose buttons then get every skill
// response the hub sends; then the task manager is initialised.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/combat/CombatManager.h"
#include "game/core/BUTTONSTATE.h"

namespace game {

class PlayerCombatManager : public CombatManager {
 public:
  void ComboCompleted() override {}
  void ComboInterrupted() override {}
  std::vector<AbstractUnit*> EnemyAround() const override;
  void ForEachEnemyAround(const std::function<void(AbstractUnit*)>& visit) const override;
  // The smallest distance to an active enemy the hero faces; the largest float without one.
  float MinDistanceToTarget() override;
  // Some active enemy the hero faces lies knocked down within "groundedAttackRange".
  bool IsNearbyEnemyDown() override;

  void InitActiveSkillsManager(IActiveSkillsManager* activeSkills) override;
  void SetDefendState(BUTTONSTATE state) { Defend(state == BUTTONSTATE::PRESS || state == BUTTONSTATE::HOLD); }
  // The families of the skill buttons, in the order set up (the attack button's first).
  const std::vector<std::string>& ButtonFamilies() const { return _buttonFamilies; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<std::string> _buttonFamilies;
  engine::EventToken _defendToken = 0;
  engine::EventToken _responseToken = 0;
  engine::Event<BUTTONSTATE>* _defendSource = nullptr;
  engine::AliveFlag _defendSourceAlive;
};

}  // namespace game
