#pragma once
// The stages of a unit (bosses and some enemies): each valid for a band of normalised health
// and each bringing its own skills and styles, and an optional stage animation. Every enemy
// gets a UnitStagesModel made at run time from its preset's stages (its passive factory).
//
// UnitStage (content, part of a preset's "stages"):
//   { "healthBorders": [1, 0.5],                 // x upper, y lower bound, both included
//     "CustomMovement": {"Enabled": true, "IdleSpecial": 0, "IdleDefault": 1, "MoveStyle": 1},
//     "EnableStageAnimation": {"parameterName": "Stun", "parameterValue": 0},
//     "skillsOnStage": [ ...loadout entries (ActiveSkillContainerJson)... ],
//     "counterActions": [ ...counter attack models (CounterAttackModel)... ] }
// The counter actions join the unit's counter attacks while the stage is on.
//
// The skill (UnitStagesSkill) follows the unit's health: when it enters another stage's band
// the old stage's skills are taken from the unit (interrupted when running) and a transition
// starts (the latest wins): the unit becomes invulnerable, waits until it is calm (IDLE, WALK
// or RUN, no running skill, no active reaction, on the ground), plays the stage animation
// (state STUNN for its length, then IDLE) when it has one, takes the stage's styles (or the
// preset's) and skills, and becomes vulnerable again. An enemy takes its own preset's
// behaviour again on every stage it enters (before the stage's styles). The transition runs on a host that
// outlives hits (the ads holder when there is one, else the unit's hub) and ends, taking the
// invulnerability back, when the unit dies or is gone. A health in no band keeps the stage.
//
// A weapon whose preset has UseWeaponSettings overrides the stages while it is held: when it
// is equipped the current stage's skills and counter actions leave, an enemy takes the
// behaviour of the weapon's botSettings preset (when it names one), the previous weapon's
// grants leave and the weapon's ActiveSkillContainers and CounterAttackModels join. When it
// is dropped its grants leave; an enemy still holding such a weapon takes that one's
// settings, otherwise its own behaviour again; then the health is applied. Since the stage
// index did not change meanwhile, a health still in the same band does not bring that
// stage's skills back: they return with the next band.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "engine/math/Vector2.h"
#include "game/combat/counters/CounterAttackModel.h"
#include "game/skills/ActiveSkillContainer.h"
#include "game/skills/passive/PassiveSkillModel.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

struct IdleSettings {
  bool Enabled = false;
  int IdleSpecial = 0;
  int IdleDefault = 0;
  int MoveStyle = 0;
};

struct UnitStage {
  engine::Vector2 healthBorders;
  IdleSettings CustomMovement;
  AnimatorTriggerInfo EnableStageAnimation;
  std::vector<ActiveSkillContainer> skillsOnStage;
  std::vector<CounterAttackModelPtr> counterActions;
};

// How a stage or a held weapon changes an enemy's way of fighting: the behaviour of the unit
// preset named (a weapon's botSettings), or of the unit's own preset for "". Given by whoever
// builds the enemy; none for a unit without a behaviour.
using BehaviourSetter = std::function<void(const std::string& presetName)>;

// The preset's styles, used by a stage without its own.
struct UnitStyles {
  int idleStyle = 0;
  int idleSpecial = 0;
  int moveStyle = 0;
};

struct UnitStagesModel : PassiveSkillModel {
  static inline const char* const TypeName = "UnitStagesModel";
  // The preset's own list (shared, not a copy).
  std::shared_ptr<const std::vector<UnitStage>> stages = std::make_shared<std::vector<UnitStage>>();
  UnitStyles presetStyles;
  BehaviourSetter setBehaviour;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IPassiveSkill> CreateSkill(AbstractUnit* unit) const override;

  // The index of the first stage whose band holds h; -1 for none.
  int StageFor(float h) const;

  // Reads a preset's "stages" array; false (reader.Error() set) at the first bad stage.
  static bool ReadStages(const engine::Json& list, engine::JsonReader& reader, std::vector<UnitStage>& out);
};

}  // namespace game
