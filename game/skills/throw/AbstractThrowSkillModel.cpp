/*
 * Turns JSON nodes into the models of two throwing skills and lets each model create its skill.
 * Register gives the registry a type name and a Read function. Read fills the common fields
 * through ReadThrowFields, then its own, and returns null as soon as a read fails, so a caller
 * gets either a fully read model or none.
 */
#include "game/skills/throw/AbstractThrowSkillModel.h"

#include "game/combat/DamageObjectJson.h"
#include "game/skills/ActiveSkillModelRegistry.h"
#include "game/skills/throw/ThrowPoisonSkill.h"

namespace game {

namespace {

using Registry = ActiveSkillModelRegistry;

}  // namespace

// The && chain stops at the first failed read. The model may then be half filled, with later
// fields still at their defaults, which is why both Read functions drop it on false.
bool AbstractThrowSkillModel::ReadThrowFields(const engine::Json& node, AbstractThrowSkillModel& model,
                                              engine::JsonReader& reader) {
  return Registry::ReadBaseFields(node, model, reader) && Registry::ReadMember(node, "throwObject", model.throwObject, reader) &&
         Registry::ReadMember(node, "flyDuration", model.flyDuration, reader) &&
         Registry::ReadMember(node, "maxHeight", model.maxHeight, reader) &&
         Registry::ReadMember(node, "heightCurve", model.heightCurve, reader) &&
         Registry::ReadMember(node, "throwDistance", model.throwDistance, reader) &&
         Registry::ReadTrigger(node, "throwTrigger", model.throwTrigger, reader);
}

std::shared_ptr<IActiveSkill> ThrowPoisonSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<ThrowPoisonSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> ThrowPoisonSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<ThrowPoisonSkillModel>();
  if (!ReadThrowFields(node, *model, reader)) return nullptr;
  // Settings that are absent or null are accepted and leave the struct's defaults, 4 attacks over
  // 2 seconds.
  if (const engine::Json* poison = engine::JsonReader::Member(node, "poisonSettings"); poison && !poison->is_null()) {
    // Has to be a named local: it lasts to the end of this block, so the member stays entered
    // during the Fail and the reads below.
    auto scope = reader.EnterMember("poisonSettings");
    PoisonSettings& s = model->poisonSettings;
    // A value of another type, such as a number or an array, fails the whole model instead of
    // falling back to the defaults.
    if (!poison->is_object()) {
      reader.Fail("the poison field's settings", poison);
      return nullptr;
    }
    if (!Registry::ReadMember(*poison, "instantAttackWhenEnter", s.instantAttackWhenEnter, reader) ||
        !Registry::ReadMember(*poison, "duration", s.duration, reader) ||
        !Registry::ReadMember(*poison, "attacksCount", s.attacksCount, reader) ||
        !Registry::ReadHit(*poison, "damage", s.damage, reader))
      return nullptr;
  }
  return model;
}

void ThrowPoisonSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

std::shared_ptr<IActiveSkill> ThrowGrenadeSkillModel::CreateSkill(AbstractUnit* unit) const {
  return std::make_shared<ThrowGrenadeSkill>(unit, *this);
}

std::shared_ptr<ActiveSkillModel> ThrowGrenadeSkillModel::Read(const engine::Json& node, engine::JsonReader& reader) {
  auto model = std::make_shared<ThrowGrenadeSkillModel>();
  if (!ReadThrowFields(node, *model, reader) || !Registry::ReadHit(node, "damage", model->damage, reader)) return nullptr;
  return model;
}

void ThrowGrenadeSkillModel::Register(ActiveSkillModelRegistry& registry) { registry.Register(TypeName, &Read); }

}  // namespace game
