#pragma once
// The model of the melee combo, the hero's basic attack and every enemy's standard attack.
//
// - disableOutOfRangeAttack: the skill is available only while its finder sees a target.
// - continueFirstAttack: the first attack (and the second) leads into the next one without
//   a press.
// - finalAttackDuration: seconds waited after a finishing blow before the skill completes.
// - combo: the attacks played, in order (ComboModel).
// - CreateSkill(unit): a BotActiveAttackSkill for an enemy unit, else an ActiveAttackSkill;
//   both keep the model (which must outlive them) and its combo.
//
// Content form (a skill model of the registry, type "AttackSkillModel"):
//   { "type": "AttackSkillModel", "key": "HeroMeleeCombo", "skillFamily": "Attack",
//     ...the common model fields (ActiveSkillModelRegistry)...,
//     "disableOutOfRangeAttack": false, "continueFirstAttack": false,
//     "finalAttackDuration": 0.3,
//     "combo": { ...a combo in the form of ComboModel: attacks by hit name or inline... } }
// Every member may be left out. A model without a combo is never available.

#include <memory>
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/core/ActiveSkillModel.h"
#include "game/skills/ComboModel.h"

namespace game {

class ActiveSkillModelRegistry;

class AttackSkillModel : public ActiveSkillModel {
 public:
  static inline const char* const TypeName = "AttackSkillModel";

  bool disableOutOfRangeAttack = false;
  bool continueFirstAttack = false;
  float finalAttackDuration = 0;
  ComboModelPtr combo;

  const char* ModelTypeName() const override { return TypeName; }
  std::shared_ptr<IActiveSkill> CreateSkill(AbstractUnit* unit) const override;

  // A new model from its content form; null (with reader.Error() set) when malformed.
  static std::shared_ptr<ActiveSkillModel> Read(const engine::Json& node, engine::JsonReader& reader);
  // The common and the combo fields present in `node` into `model` (for models built on this one).
  static bool ReadFields(const engine::Json& node, AttackSkillModel& model, engine::JsonReader& reader);
  // A hit member: the name of a configured hit (content/combat/hits.json) or an inline hit;
  // absent keeps `out`.
  static bool ReadHit(const engine::Json& node, std::string_view member, DamageObjectPtr& out, engine::JsonReader& reader);
  // A model file; null (logged, naming the file and the JSON path) when it cannot be read,
  // is malformed or holds another type of model.
  static std::shared_ptr<AttackSkillModel> Load(const std::string& path);
  // Registers the content type with a model registry.
  static void Register(ActiveSkillModelRegistry& registry);
};

}  // namespace game
