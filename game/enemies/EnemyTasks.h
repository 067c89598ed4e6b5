#pragma once
// The enemies' behaviour-tree tasks, one contract line each ("unit" binds to the tree's
// "Unit"; a task without its enemy or, where it needs one, its target, fails):
// - CanStartAttack: fails while the enemy's AI is off, while now <= "globalCooldown", without a prepared skill, or when
//   "considerAttackersCount" and the engaged enemies exceed MaxAttackers (or reach it while
//   this enemy is WAITFORATTACK); then EnemyManager::CanAttackNow → tactic ENGAGE and
//   Success, else tactic WAITFORATTACK, "SetTactic" to its own tree and Failure.
// - AddGlobalCooldown: "completeSeries" below "countAttackSeriesForCooldown" → cooldown now +
//   "defaultCooldown"; else "completeSeries" = 0 and now + "completeSeriesCooldown";
//   "globalCooldown" only ever moves later. Success.
// - HasValidSkillCondition: Failure while a counter attack runs; the prepared skill (any when
//   "findAnyAvailable") that is available with a usage range other than (0, 0) → writes
//   "isRangeAttak" and "storedRangeForuseSkill", Success; else Failure.
// - HasActiveSkills: Success when NO skill of the enemy runs.
// - CompareState: Success when "variable" equals some entry of "compareTo" (none with
//   "notOperator"); an empty list fails.
// - CompareSharedTactic: "variable" == "compareTo" (reversed by "not").
// - SetTacticAction: the Tactic setter with "tactic". Success.
// - UseSkillAction: on start uses the skill "validSkillCondition" found; its status is the
//   task's status; Failure when there was none.
// - WaitAction: one step of the enemy's waiting. Success.
// - MoveToValidDistanceAction: Running while the target is in the air; walks into the band
//   "validDistance" in front of the target (run as the preset says) and succeeds there (and
//   close enough in depth unless "isRangeAttak"); runs away along x while no position in
//   range exists between the level's borders.

#include "engine/bt/BtLibrary.h"

namespace game {

struct EnemyTasks {
  // Adds the enemies' tasks and variable types (EnemyController, AbstractUnit, ENEMYTACTIC,
  // UNITSTATE, ENEMYWAITTACTIC) to the library, once.
  static void Register(engine::BtLibrary& library);
};

}  // namespace game
