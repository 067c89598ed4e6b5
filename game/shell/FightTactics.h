#pragma once
// What the scripted player does in a fight, one small tactic each. Every frame of a fight the
// player builds a FightView and runs its tactics in order; a tactic that used the right thumb
// this frame returns true and the tactics after it wait for the next frame. A new behaviour
// (loot, stages, weapons) is one more tactic in ScriptedPlayer's list.
//
// - ApproachTactic (left thumb): holds the joystick over towards the nearest enemy until the
//   hero is within reach, then lets go; with no enemy about it walks on into the level
//   (toward -x), through a cleared stage's wall and on to the next stage. Never takes the
//   right thumb.
// - PickupTactic (left thumb, after ApproachTactic, so its steer wins): while the hero is
//   hurt and no enemy is within reach, steers the stick toward the nearest health pickup
//   lying within 6 m (along the level and in depth) until the hero takes it; once level with
//   it along x it steps in depth only, and after 4 s without reaching it he gives it up.
// - DefendTactic: when an enemy within 2 m starts using a skill (its attack), the hero either
//   dodges it or blocks it, turn about: on a dodging turn it taps the "Evade" family's button
//   when that one is ready (the dodge leads away from the enemy he faces, or along the stick);
//   otherwise it holds "DefendButton" until that use ends, for one second at most. An attack
//   that was already under way, or one it has blocked that long, is not answered again.
// - SkillButtonsTactic: within reach, taps one of the skill buttons of the hero's loadout (the
//   input screen's skill buttons, in slot order) that looks ready (shown, not cooling down, no
//   condition overlay) and that a finger can reach, at least 0.5 s after the last tap, and
//   only while the hero is not in the middle of a skill and no enemy lies knocked down in
//   front of him (that one gets the attack button's blow on the ground). The "Launch" button
//   waits for an enemy open to a blow and not reeling from one: a launch into a swing or a
//   rising enemy lands nothing, and one coming out of a hit strikes back before the uppercut
//   lands, so the air combo after it would never come. Of those: the web button, held, while
//   the enemy in front is held in a web (a throw); else "Ultimate" once it lights up; else the
//   family pressed least so far, the turn after the last tapped deciding between equals (the
//   presses counted but the throws). The one tap made during a skill: "Web" while the air
//   launcher runs and its enemy is in the air (the air yank), on every other launch that takes
//   an enemy up (the others are left to the air combo). Out of reach but within 5 m of the
//   enemy, only "Leap" is pressed (the jump and hit closes the gap), and only in its turn (no
//   family pressed fewer times).
// - AttackTactic: within reach, and after an enemy launched into the air within 3 m (the
//   air combo), taps "AttackButton" again and again (3 frames down, 3 up), so
//   the hero plays its full combos.
// Every press goes through ScriptedTouch, as a finger's would.

#include <map>
#include <string>
#include <vector>

#include "game/shell/ScriptedTouch.h"

namespace game {

class AbstractUnit;
class CombatManager;
class HealthPickup;
class PlayerController;

struct FightView {
  PlayerController* hero = nullptr;
  AbstractUnit* target = nullptr;  // the nearest active enemy, or null
  float dx = 0;                    // the target's x minus the hero's
  bool targetWebbed = false;       // the target is held in a web (a web shot's ball)
  bool targetAirborne = false;     // the target is off the ground (launched)
  bool targetOpen = true;          // a blow would land on the target, not reeling from one (it strikes back)
  ScriptedTouch* touch = nullptr;

  // The hero is close enough to hit the target.
  bool InReach() const;
};

class IFightTactic {
 public:
  virtual ~IFightTactic() = default;
  // Plays this frame; true when the right thumb is taken.
  virtual bool Act(const FightView& view) = 0;
  // The fight ended (or the player stops): let go of whatever is held.
  virtual void Release(ScriptedTouch& touch) {}
};

// Taps a widget with the right thumb: down for downFrames frames (three: a tap; longer: a
// hold), then up for three.
class ButtonTap {
 public:
  int downFrames = 3;

  // Advances the tap on `widget`; true while the tap is under way (false once it is over, or
  // when the widget cannot be reached).
  bool Step(ScriptedTouch& touch, engine::RectTransform* widget);
  void Cancel(ScriptedTouch& touch);

 private:
  int _phase = 0;
};

class ApproachTactic : public IFightTactic {
 public:
  bool Act(const FightView& view) override;
  void Release(ScriptedTouch& touch) override { touch.Up(ScriptedTouch::Finger::LeftThumb); }
};

class PickupTactic : public IFightTactic {
 public:
  bool Act(const FightView& view) override;

 private:
  engine::Ref<HealthPickup> _chasing;
  int _chasedFrames = 0;
  std::vector<engine::Ref<HealthPickup>> _givenUp;
};

class DefendTactic : public IFightTactic {
 public:
  bool Act(const FightView& view) override;
  void Release(ScriptedTouch& touch) override;

 private:
  // The ready "Evade" skill button a finger can reach, or null.
  static engine::RectTransform* EvadeButton(ScriptedTouch& touch);

  engine::Ref<AbstractUnit> _attacker;  // the enemy whose skill was running last frame
  engine::Ref<CombatManager> _targetHub;  // the target's combat manager, kept while it is his
  bool _holding = false;
  int _heldFrames = 0;
  bool _dodgeTurn = false;  // the next attack is dodged when the Evade button is ready
  ButtonTap _dodge;
  engine::Ref<engine::RectTransform> _dodging;  // the Evade button while its tap is under way
};

class SkillButtonsTactic : public IFightTactic {
 public:
  bool Act(const FightView& view) override;
  void Release(ScriptedTouch& touch) override { _tap.Cancel(touch); }

 private:
  ButtonTap _tap;
  engine::Ref<engine::RectTransform> _tapping;
  std::string _lastFamily;  // the family tapped last; the turn goes on after it
  bool _launchSeen = false;      // last frame the air launcher ran with its enemy up
  bool _yankThisLaunch = false;  // this launch's enemy is yanked down (every other launch)
  std::map<std::string, int> _ordinaryPresses;  // presses per family but the throws: the least
                                                // pressed goes first; every other one is held
  int _wait = 0;
  engine::Ref<CombatManager> _heroHub;  // the hero's combat manager, kept while it is his
};

class AttackTactic : public IFightTactic {
 public:
  bool Act(const FightView& view) override;
  void Release(ScriptedTouch& touch) override { _tap.Cancel(touch); }

 private:
  ButtonTap _tap;
};

}  // namespace game
