#pragma once
// The enemies' behaviour-tree tasks, one contract line each ("unit" binds to the tree's
// "Unit"; a task without its enemy or, where it needs one, its target, fails):
// - CanStartAttack: Failure while the enemy's AI is off. Refused while now <= "globalCooldown",
//   without a prepared skill, or when "considerAttackersCount" and the engaged enemies exceed
//   MaxAttackers (or reach it while this enemy is WAITFORATTACK); then
//   EnemyManager::CanAttackNow → tactic ENGAGE and Success, else refused. Refused: tactic
//   WAITFORATTACK, "SetTactic" to its own tree and Failure.
// - AddGlobalCooldown: "completeSeries" below "countAttackSeriesForCooldown" → cooldown now +
//   "defaultCooldown"; else "completeSeries" = 0 and now + "completeSeriesCooldown";
//   "globalCooldown" only ever moves later. Success.
// - HasValidSkillCondition: Failure while a counter attack runs; the prepared skill — any when
//   "findAnyAvailable" (the default), else the configured loadout entry's: any of "family"
//   when that is set, else the skill of the model "skill" (an ActiveSkillModel: the model's
//   SkillName, a literal or a variable) — that is available with a usage range other than
//   (0, 0) → writes "isRangeAttak" and "storedRangeForuseSkill", Success; else Failure.
// - HasActiveSkills: Success when NO skill of the enemy runs.
// - CompareState: Success when "variable" equals some entry of "compareTo" (none with
//   "notOperator"); an empty list fails.
// - CompareSharedTactic: "variable" == "compareTo" (reversed by "not").
// - SetTacticAction: the Tactic setter with "tactic". Success.
// - HasValidInteractionCondition: the prepared skill of "familyName" ("Interaction") when it
//   is available (no range test) → Success; else Failure.
// - UseSkillAction: on start uses the skill "validSkillCondition" found, else the one
//   "validInteractionCondition" found; its status is the task's status; Failure when there
//   was none.
// - SetUnitParameterAction: always Failure.
// - WalkAction: faces the whole part of "direction".x (none for |x| < 1), moves along
//   "direction" ("isRun"). Success.
// - WaitAction: one step of the enemy's waiting. Success.
// - MoveToValidDistanceAction: Running while the target is in the air; walks into the band
//   "validDistance" in front of the target (run as the preset says) and succeeds there (and
//   close enough in depth unless "isRangeAttak"); where no position in range exists between
//   the level's borders it runs away (along x from the target, in depth toward the border
//   the target is farther from) until one does, then walks into range.

#include "engine/bt/BtLibrary.h"

namespace engine {
class Engine;
}

namespace game {

struct EnemyTasks {
  // A stage's attack pacing for every enemy tree of the run: the globals "attackCooldown",
  // "seriesCooldown" and "countSeriesForCooldown" (declared here when no tree has been read
  // yet; a tree's first values never replace them), and the attacker cap. Counts below 0
  // are read as 0, cooldowns below 0 as 0.
  static void ApplyStageAttackSettings(engine::Engine& engine, float attackCooldown, float seriesCooldown, int maxSeries,
                                       int maxAttackers);
  // Adds the enemies' tasks and variable types (EnemyController, AbstractUnit, ENEMYTACTIC,
  // UNITSTATE, ENEMYWAITTACTIC, ActiveSkillModel) to the library, once.
  static void Register(engine::BtLibrary& library);
};

}  // namespace game
