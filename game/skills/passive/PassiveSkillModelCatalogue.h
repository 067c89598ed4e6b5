#pragma once
// The passive skill models of the game (content/skills/passiveSkills.json), found by
// SkillName ("{key}_passive_skill_{type}") by the loadouts and the skill decoders:
//
//   { "models": [
//       { "type": "SetStatsModel", "key": "Tough", "duration": -1,
//         "stats": [ {"name": "baseDamage", "operation": "Plus", "value": 0.2} ] },
//       { "type": "ExtraAttackPowerForHealthModel", "key": "LowHpFocus",
//         "healthForEnable": 0.5, "attackPowerBonus": 0.5 } ] }
//
// A malformed model, an unknown type or a SkillName given twice logs an error naming the
// file and the JSON path, and that model is left out (the first of a name stays).

#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/skills/passive/PassiveSkillModel.h"

namespace game {

class PassiveSkillModelCatalogue {
 public:
  std::vector<std::shared_ptr<PassiveSkillModel>> models;

  // The model of that SkillName; null when none.
  std::shared_ptr<PassiveSkillModel> FindModel(const std::string& skillName) const;
  // Replaces the models with those of `node`; true when nothing had to be left out.
  bool Read(const engine::Json& node, const std::string& file);
  bool Load(const std::string& path);

  static std::string DefaultContentPath();
  // The models of this build's content, loaded on first use.
  static std::shared_ptr<const PassiveSkillModelCatalogue> Default();
};

}  // namespace game
