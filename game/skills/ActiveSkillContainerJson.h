#pragma once
// Reads one loadout entry (ActiveSkillContainer) from content: the unit presets' loadouts and
// the unit stages' skillsOnStage use this one reader.
//
//   { "skillModel": "hero_power_strike",          // a model file of content/skills, or
//     "combo": "hero_basic" | { ...ComboModel... }, // used when skillModel is empty: a combo
//                                                  // file of content/skills/combos or inline
//     "cooldown": 0.1, "cooldownInAttacksSeries": 0, "attackSeriesCount": 1,
//     "breakPriority": 1, "globalAttackPriority": 1, "family": "" }
//
// Every member may be left out. A model name the resolver does not know, a combo that cannot
// be read, or a member of the wrong type is an error at its JSON path (false, reader.Error()
// set); the entry is then not used.

#include <functional>
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/skills/ActiveSkillContainer.h"

namespace game {

class ActiveSkillContainerJson {
 public:
  using ModelResolver = std::function<std::shared_ptr<ActiveSkillModel>(const std::string& name)>;
  using ComboResolver = std::function<ComboModelPtr(const std::string& name)>;

  static bool Read(const engine::Json& entry, engine::JsonReader& reader, ActiveSkillContainer& out,
                   const ModelResolver& models, const ComboResolver& combos);
  // Reads with the game's model files (content/skills) and combo files (content/skills/combos).
  static bool Read(const engine::Json& entry, engine::JsonReader& reader, ActiveSkillContainer& out);

  // Resolves a name to the combo file "<folder>/<name>.json", once per file for the run (every
  // resolver of a folder gives the same combo object); unknown or malformed files are logged
  // and give null.
  static ComboResolver ComboFiles(const std::string& folder);
};

}  // namespace game
