/*
 * Teaches the graph loader three variable types by registering one factory for each. A factory
 * gets the variable's JSON value, which may be absent, and answers a new variable, or null with
 * the reason in error. An absent or null value is accepted by all three and leaves the variable at
 * its default.
 */
#include "game/skills/graph/SkillSharedVariables.h"

#include "engine/json/JsonReader.h"
#include "engine/scene/GameObject.h"
#include "game/units/AbstractUnit.h"

namespace game {

std::string UnitSharedVariable::Text(const engine::Ref<AbstractUnit>& value) const {
  AbstractUnit* unit = value.Get();
  return unit ? unit->gameObject().name() : "(null)";
}

// A name's index is its state number, which the parser below and the Set State node rely on when
// they cast an index back. The loop ends at STUNN, so a state numbered above it would be missing
// from the list.
std::vector<std::string> UnitStateNames() {
  std::vector<std::string> names;
  for (int s = 0; s <= static_cast<int>(UNITSTATE::STUNN); ++s) names.push_back(UnitStateName(static_cast<UNITSTATE>(s)));
  return names;
}

void RegisterSkillVariableTypes(engine::NodeGraphTypes& types) {
  types.RegisterVariable(UnitSharedVariable::Type,
                         [](const engine::Json* value, std::string& error) -> std::unique_ptr<engine::SharedVariable> {
                           // Only an absent or null value passes; even an empty object or string
                           // is refused, so a file cannot appear to bind a unit.
                           if (value && !value->is_null()) {
                             error = "a Unit variable has no value in the file (the program binds it)";
                             return nullptr;
                           }
                           return std::make_unique<UnitSharedVariable>();
                         });
  types.RegisterVariable(UnitStateSharedVariable::Type,
                         [](const engine::Json* value, std::string& error) -> std::unique_ptr<engine::SharedVariable> {
                           auto v = std::make_unique<UnitStateSharedVariable>();
                           if (!value || value->is_null()) return v;
                           const std::vector<std::string> names = UnitStateNames();
                           // The string test sits in the loop condition, so a number or an object
                           // runs no pass and falls through to the error below. The match is
                           // exact: "IDLE" is found at index 0 and gives state 0, while "idle" is
                           // refused.
                           for (std::size_t s = 0; value->is_string() && s < names.size(); ++s) {
                             if (value->get<std::string>() == names[s]) {
                               v->Value(static_cast<UNITSTATE>(s));
                               return v;
                             }
                           }
                           error = "\"value\" is a unit state name (IDLE, WALK, ...)";
                           return nullptr;
                         });
  types.RegisterVariable(AnimationTriggerSharedVariable::Type,
                         [](const engine::Json* value, std::string& error) -> std::unique_ptr<engine::SharedVariable> {
                           auto v = std::make_unique<AnimationTriggerSharedVariable>();
                           if (!value || value->is_null()) return v;
                           engine::JsonReader reader;
                           AnimatorTriggerInfo trigger;
                           // The object test comes first, so ReadFields is not called on other
                           // kinds of value. Whichever field is wrong, the caller gets the one
                           // general message below.
                           if (!value->is_object() || !AnimatorTriggerInfo::JsonFields().ReadFields(value, trigger, reader)) {
                             error = "\"value\" is a trigger {\"parameterName\", \"parameterValue\"}";
                             return nullptr;
                           }
                           v->Value(trigger);
                           return v;
                         });
}

}  // namespace game
