#pragma once
// The scripted player's weapon handling, one fight tactic (FightTactics.h): it picks up a
// weapon lying near the hero, as a player walks over to one on screen and presses the
// weapon button. The button also drops the held weapon; the player does that when its turn
// comes among the skill buttons (SkillButtonsTactic).
//
// - Only while the hero holds no weapon, no enemy is within reach and the hero runs no skill:
//   the nearest loose weapon within kNoticeRange (along the floor) is the goal, except the
//   one the hero dropped last (a player does not grab again what he just let go).
// - Far from it, the left thumb steers the hero to it (the right thumb is taken: the tactics
//   after this one wait). Close to it (the weapon lies within the hero's reach, as his
//   weapons manager sees it), "InteractionButton" is tapped once.
// - A weapon not reached within kGiveUpFrames, or still lying there kSettleFrames after the
//   tap (the pick-up animation has played by then), is left alone from then on.

#include <vector>

#include "engine/core/Object.h"
#include "game/shell/FightTactics.h"

namespace game {

class WeaponController;

class WeaponTactic : public IFightTactic {
 public:
  static constexpr float kNoticeRange = 4.0f;
  static constexpr int kGiveUpFrames = 240;
  static constexpr int kSettleFrames = 60;

  bool Act(const FightView& view) override;
  void Release(ScriptedTouch& touch) override;

 private:
  WeaponController* Goal(const FightView& view) const;
  bool Steer(ScriptedTouch& touch, float dx, float dz);

  ButtonTap _tap;
  bool _tapping = false;
  bool _pressed = false;  // the button was pressed for the goal
  int _settle = 0;        // frames left before a pressed-for goal is judged
  bool _steering = false;
  engine::Ref<WeaponController> _goal;
  int _frames = 0;
  std::vector<engine::Ref<WeaponController>> _leftAlone;
};

}  // namespace game
