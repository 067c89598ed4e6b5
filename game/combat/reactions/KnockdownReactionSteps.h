#pragma once
// Steps the knockdown family of reactions (knockdown, fall, ground hit, stand-ups, hit
// knockdowns) share. Every step does nothing for a missing unit or part.
//
// - LastHit(unit, type): the combat hub's last hit. When the unit has none yet (begun
//   directly or from a sequence before it was ever hit) an error naming the reaction and the
//   unit is logged and a default description stands in (knockdown and stand-up variant 0,
//   hit variant -1).
// - Landed(unit): the landing feedback: camera shake 0.3, the landing dust, and the unit's
//   body-fall sound at its position (none when the unit has no such sound).
// - IsDown(unit): the unit's current health is 0 or less.
// - WaitLimit(unit): how long a knockdown waits to leave the floor and a fall to reach it:
//   the settings of the unit's reaction manager, else the configuration's.

#include <string>

#include "game/combat/DamageObject.h"
#include "game/core/ReactionType.h"
#include "game/units/UNITSTATE.h"

namespace game {

class AbstractUnit;
class CombatManager;

struct KnockdownReactionSteps {
  static constexpr float LandingShake = 0.3f;

  static CombatManager* Hub(AbstractUnit* unit);
  static DamageObjectPtr LastHit(AbstractUnit* unit, ReactionType type);
  static void Landed(AbstractUnit* unit);
  static bool IsDown(AbstractUnit* unit);
  static float WaitLimit(AbstractUnit* unit);
  // The unit's changeable stat of that name (0 without stats).
  static float ChangeableStat(AbstractUnit* unit, const std::string& name);
  static void SetState(AbstractUnit* unit, UNITSTATE state);
  static UNITSTATE State(AbstractUnit* unit);
  // IDLE, unless the unit is dead (it keeps its DEATH).
  static void IdleUnlessDead(AbstractUnit* unit);
  static void Kinematic(AbstractUnit* unit, bool value);
  // Interrupts every running active skill of the unit (each ends, not only its routine).
  static void InterruptActiveSkills(AbstractUnit* unit);
  static void ResetTrigger(AbstractUnit* unit, const std::string& trigger);
};

}  // namespace game
