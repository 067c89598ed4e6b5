#pragma once
// The variables a skill graph may declare beyond "int" and "float": the unit a node works on,
// a unit state and an animator trigger (graph file types "Unit", "UNITSTATE",
// "AnimatorTriggerInfo").
// - UnitSharedVariable holds a weak handle: a destroyed unit reads as none. Text: the unit's
//   object name, "(null)" for none. It takes none in SetValue. Its file form has no value.
// - UnitStateSharedVariable: IDLE after Reset; text the state's name ("IDLE"); file value a
//   state name.
// - AnimationTriggerSharedVariable: text "Animation(Key:.. Value:..)", "(null)" without a
//   trigger name; takes none in SetValue; file value {"parameterName", "parameterValue"}.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/graph/GenericSharedVariable.h"
#include "engine/graph/NodeGraphTypes.h"
#include "game/units/AnimatorTriggerInfo.h"
#include "game/units/UNITSTATE.h"

namespace game {

class AbstractUnit;

class UnitSharedVariable : public engine::GenericSharedVariable<engine::Ref<AbstractUnit>> {
 public:
  static constexpr const char* Type = "Unit";
  const char* TypeName() const override { return Type; }
  std::unique_ptr<engine::SharedVariable> Clone() const override { return CloneAs<UnitSharedVariable>(); }

 protected:
  std::string Text(const engine::Ref<AbstractUnit>& value) const override;
  bool AcceptsEmpty() const override { return true; }
};

class UnitStateSharedVariable : public engine::GenericSharedVariable<UNITSTATE> {
 public:
  static constexpr const char* Type = "UNITSTATE";
  const char* TypeName() const override { return Type; }
  std::unique_ptr<engine::SharedVariable> Clone() const override { return CloneAs<UnitStateSharedVariable>(); }

 protected:
  std::string Text(const UNITSTATE& value) const override { return UnitStateName(value); }
};

class AnimationTriggerSharedVariable : public engine::GenericSharedVariable<AnimatorTriggerInfo> {
 public:
  static constexpr const char* Type = "AnimatorTriggerInfo";
  const char* TypeName() const override { return Type; }
  std::unique_ptr<engine::SharedVariable> Clone() const override { return CloneAs<AnimationTriggerSharedVariable>(); }

 protected:
  std::string Text(const AnimatorTriggerInfo& value) const override {
    return value.parameterName.empty() ? "(null)" : value.ToString();
  }
  bool AcceptsEmpty() const override { return true; }
};

// The unit states' names in number order ("IDLE" first), as graph files write them.
std::vector<std::string> UnitStateNames();

// Registers the three types above with their file forms.
void RegisterSkillVariableTypes(engine::NodeGraphTypes& types);

}  // namespace game
