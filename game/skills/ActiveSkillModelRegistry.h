#pragma once
// Makes active skill models from their content form. Content names a model's type:
//
//   { "type": "AttackSkillModel", "key": "HeroBasicCombo", "skillFamily": "Attack",
//     "cooldown": 0.2, "cooldownInAttacksSeries": 0, "attackSeriesCount": 1,
//     "breakPriority": 1, "globalAttackPriority": 1, "isRange": false,
//     "usageRange": [0, 1.5], "useButtonTrigger": "PRESS", ...fields of the type }
//
// Each concrete model type registers a reader under its type name; the reader makes a new
// model, fills the common fields with ReadBaseFields and then its own. Every member may be
// left out (absent fields read as their empty value); useButtonTrigger is written by name
// ("PRESS", "RELEASE", "HOLD", "None").
//
// Rules:
// - Read: a node that is not an object, has no "type" text, or names a type nobody
//   registered is an error (naming the path and the registered types); so is a reader that
//   fails or gives nothing. On an error the reader holds it and nothing is returned.
// - Register: an empty name, an empty reader or a name already taken logs an error and keeps
//   the first registration.
// - Default(): the game's registry, filled on first use with every model type of the game
//   (RegisterGameModelTypes, in ActiveSkillModelRegistry.cpp: each skill family adds its line).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/combat/DamageObject.h"
#include "game/core/ActiveSkillModel.h"
#include "game/combat/DamageObject.h"
#include "game/skills/ComboModel.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

class ActiveSkillModelRegistry {
 public:
  // A new model of the type from `node`; null (with reader.Error() set) when malformed.
  using Reader = std::function<std::shared_ptr<ActiveSkillModel>(const engine::Json& node, engine::JsonReader& reader)>;

  bool Register(const std::string& typeName, Reader reader);
  bool Has(std::string_view typeName) const;
  // Type names in registration order.
  std::vector<std::string> TypeNames() const;

  std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader) const;

  // The fields every active model has, those present in `node` (others keep their values).
  static bool ReadBaseFields(const engine::Json& node, ActiveSkillModel& model, engine::JsonReader& reader);
  // "PRESS", "RELEASE", "HOLD", "None".
  static bool ParseButtonState(std::string_view name, BUTTONSTATE& out);
  // A member of `node` into `out` at its JSON path; an absent or null member keeps `out`.
  template <class T>
  static bool ReadMember(const engine::Json& node, std::string_view member, T& out, engine::JsonReader& reader) {
    const engine::Json* value = engine::JsonReader::Member(node, member);
    if (!value || value->is_null()) return true;
    auto scope = reader.EnterMember(member);
    return reader.Read(value, out);
  }
  // A combo member (the ComboModel form); absent or null keeps `out`.
  static bool ReadCombo(const engine::Json& node, std::string_view member, ComboModelPtr& out,
                        engine::JsonReader& reader);
  // A hit member: the name of a configured hit (content/combat/hits.json), copied, or an
  // inline hit; absent or null keeps `out`.
  static bool ReadHit(const engine::Json& node, std::string_view member, DamageObjectPtr& out,
                      engine::JsonReader& reader);
  // An animator trigger member ({"parameterName", "parameterValue"}); absent or null keeps `out`.
  static bool ReadTrigger(const engine::Json& node, std::string_view member, AnimatorTriggerInfo& out,
                          engine::JsonReader& reader);
  // An array of animator triggers; absent or null keeps `out`.
  static bool ReadTriggers(const engine::Json& node, std::string_view member, std::vector<AnimatorTriggerInfo>& out,
                           engine::JsonReader& reader);

  static ActiveSkillModelRegistry& Default();

 private:
  struct Entry {
    std::string typeName;
    Reader reader;
  };
  const Entry* Find(std::string_view typeName) const;

  std::vector<Entry> _entries;
};

// Registers the model types of the game's skill families.
void RegisterGameModelTypes(ActiveSkillModelRegistry& registry);

}  // namespace game
