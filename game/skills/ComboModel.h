#pragma once
// One melee combo (content), played by the basic attack. A loadout entry that names a combo
// instead of a skill model becomes a basic combo attack: a run-time AttackSkillModel whose key
// is the combo's name, filled by InitModel (family "Attack", this combo, usage range =
// optimalUsageDistance). Two combos of the same name are therefore one skill.
//
// Combos are shared assets, always held by shared_ptr (the attack model keeps its combo).
//
// Content form:
//   { "name": "HeroBasicCombo", "optimalUsageDistance": [0, 1.5],
//     "UseSingleAnimation": false, "SingleAnimation": {"parameterName": "Attack", "parameterValue": 0},
//     "attacks": ["hero_jab", "hero_hook", {inline hit}] }
// An attack is the name of a configured hit (content/combat/hits.json) or an inline hit
// description (DamageObjectJson). Every member may be left out.

#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "engine/math/Vector2.h"
#include "game/combat/DamageObject.h"
#include "game/units/AnimatorTriggerInfo.h"

namespace game {

class AttackSkillModel;
class DamageCatalogue;
struct ActiveSkillModel;

struct ComboModel : std::enable_shared_from_this<ComboModel> {
  // The asset's name.
  std::string name;
  engine::Vector2 optimalUsageDistance;
  bool UseSingleAnimation = false;
  AnimatorTriggerInfo SingleAnimation;
  std::vector<DamageObjectPtr> attacks;

  // Makes `model` a basic combo attack of this combo (see the header comment).
  void InitModel(AttackSkillModel& model) const;
  // A new run-time attack model of `combo`: key = the combo's name, then InitModel.
  static std::shared_ptr<ActiveSkillModel> CreateAttackModel(const std::shared_ptr<const ComboModel>& combo);

  // A new combo from its content form; null (with reader.Error() set) when malformed or
  // when an attack names a hit the catalogue lacks. `hits` null: the game's catalogue.
  static std::shared_ptr<ComboModel> Read(const engine::Json& node, engine::JsonReader& reader,
                                          const DamageCatalogue* hits = nullptr);
};

using ComboModelPtr = std::shared_ptr<const ComboModel>;

}  // namespace game
