/*
 * Turns the JSON form of a melee combo model into an AttackSkillModel and builds the running skill
 * from it. Load parses a file and hands it to the default registry, which reaches Read through the
 * function pointer that Register stores under TypeName. Read fills a fresh model through
 * ReadFields, so registration has to come before the first Load. Failures travel up as false or
 * null, and only Load logs them.
 */
#include "game/skills/melee/AttackSkillModel.h"

#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "game/combat/DamageCatalogue.h"
#include "game/combat/DamageObjectJson.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/melee/ActiveAttackSkill.h"
#include "game/skills/melee/BotActiveAttackSkill.h"
#include "game/units/AbstractUnit.h"

namespace game {

namespace {


}  // namespace

std::shared_ptr<IActiveSkill> AttackSkillModel::CreateSkill(AbstractUnit* unit) const {
  // The variant is fixed here, once, by the unit's type at creation; a null unit falls through to
  // the hero's variant.
  if (unit && unit->unitType == UnitType::Enemy) return std::make_shared<BotActiveAttackSkill>(unit, *this, combo);
  return std::make_shared<ActiveAttackSkill>(unit, *this, combo);
}

std::shared_ptr<ActiveSkillModel> AttackSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<AttackSkillModel>();
  if (!ReadFields(node, *model, reader)) return nullptr;
  return model;
}

bool AttackSkillModel::ReadFields(const engine::Json& node, AttackSkillModel& model, engine::JsonReader& reader) {
  // The base fields come first and each failure stops the reading, so members read earlier stay
  // written in `model`; Read drops such a half-filled model by returning null.
  if (!ActiveSkillModelRegistry::ReadBaseFields(node, model, reader)) return false;
  if (!ActiveSkillModelRegistry::ReadMember(node, "disableOutOfRangeAttack", model.disableOutOfRangeAttack, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "continueFirstAttack", model.continueFirstAttack, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "finalAttackDuration", model.finalAttackDuration, reader))
    return false;
  return ActiveSkillModelRegistry::ReadCombo(node, "combo", model.combo, reader);
}

bool AttackSkillModel::ReadHit(const engine::Json& node, std::string_view member, DamageObjectPtr& out,
                               engine::JsonReader& reader) {
  return ActiveSkillModelRegistry::ReadHit(node, member, out, reader);
}

std::shared_ptr<AttackSkillModel> AttackSkillModel::Load(const std::string& path) {
  std::string error;
  auto json = engine::ReadJsonFile(path, &error);
  if (!json) {
    engine::Debug::LogError(error);
    return nullptr;
  }
  engine::JsonReader reader(path);
  std::shared_ptr<ActiveSkillModel> model = ActiveSkillModelRegistry::Default().Read(*json, reader);
  // A null model without a reader error still needs a message, hence the second text; Error() is
  // touched only after Failed().
  if (reader.Failed() || !model) {
    engine::Debug::LogError(reader.Failed() ? reader.Error()->Text() : path + ": $: expected a skill model");
    return nullptr;
  }
  // The registry can return any registered model type, so a well-formed file of another type ends
  // here as null, with the type found in the log.
  auto attack = std::dynamic_pointer_cast<AttackSkillModel>(model);
  if (!attack) engine::Debug::LogError(path + ": $.type: expected an AttackSkillModel, found " + model->ModelTypeName());
  return attack;
}

void AttackSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &AttackSkillModel::Read); }

}  // namespace game
