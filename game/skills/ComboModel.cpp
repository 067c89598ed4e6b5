/*
 * Reads combos from JSON and makes attack skill models from them. Reading is all or nothing: the
 * first malformed member ends it with null and leaves the error in the reader for the caller.
 * CreateAttackModel sets the key and leaves the rest to InitModel, which ties the model to the
 * combo that made it.
 */
#include "game/skills/ComboModel.h"

#include "game/skills/ActiveSkillModelRegistry.h"
#include "engine/core/Debug.h"
#include "game/combat/DamageCatalogue.h"
#include "game/combat/DamageObjectJson.h"
#include "game/skills/melee/AttackSkillModel.h"

namespace game {

namespace {


// Appends hits in listed order; an absent or null list means no hits and succeeds. A failure can
// leave earlier hits in the output, which does no harm because Read then discards the whole combo.
bool ReadAttacks(const engine::Json* list, std::vector<DamageObjectPtr>& out, engine::JsonReader& reader,
                 const DamageCatalogue& hits) {
  if (!list || list->is_null()) return true;
  if (!list->is_array()) return reader.Fail("an array of hit names or hit descriptions", list);
  for (std::size_t i = 0; i < list->size(); ++i) {
    auto scope = reader.EnterIndex(i);
    const engine::Json& item = (*list)[i];
    if (item.is_string()) {
      const DamageObject* hit = hits.Get(item.get<std::string>());
      if (!hit) return reader.Fail("the name of a configured hit", &item);
      // Each mention makes its own Copy call, so a hit named twice takes two places in the combo.
      out.push_back(DamageObject::Copy(hit));
    } else if (item.is_object()) {
      DamageObjectPtr hit = DamageObjectJson::Read(item, reader);
      if (!hit) return false;
      out.push_back(std::move(hit));
    } else {
      return reader.Fail("a hit name or a hit description", &item);
    }
  }
  return true;
}

}  // namespace

void ComboModel::InitModel(AttackSkillModel& model) const {
  model.skillFamily = "Attack";
  // Locking the weak pointer gives null when no shared pointer owns this combo, where
  // shared_from_this would throw. That case is logged and the usage range is still set.
  model.combo = weak_from_this().lock();
  if (!model.combo) engine::Debug::LogError("Combo " + name + " is not a shared asset; its attack model has no combo");
  model.usageRange = optimalUsageDistance;
}

std::shared_ptr<ActiveSkillModel> ComboModel::CreateAttackModel(const std::shared_ptr<const ComboModel>& combo) {
  if (!combo) return nullptr;
  auto model = std::make_shared<AttackSkillModel>();
  // The key is set here because InitModel does not touch it.
  model->key = combo->name;
  combo->InitModel(*model);
  return model;
}

std::shared_ptr<ComboModel> ComboModel::Read(const engine::Json& node, engine::JsonReader& reader,
                                             const DamageCatalogue* hits) {
  if (!node.is_object()) {
    reader.Fail("a combo object", &node);
    return nullptr;
  }
  auto combo = std::make_shared<ComboModel>();
  // The chain stops at the first failing member, so later reads cannot replace its error.
  if (!ActiveSkillModelRegistry::ReadMember(node, "name", combo->name, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "optimalUsageDistance", combo->optimalUsageDistance, reader) ||
      !ActiveSkillModelRegistry::ReadMember(node, "UseSingleAnimation", combo->UseSingleAnimation, reader))
    return nullptr;
  if (const engine::Json* single = engine::JsonReader::Member(node, "SingleAnimation"); single && !single->is_null()) {
    auto scope = reader.EnterMember("SingleAnimation");
    if (!AnimatorTriggerInfo::JsonFields().ReadFields(single, combo->SingleAnimation, reader)) return nullptr;
  }
  {
    // Opened before reading so that the path of a bad hit includes both the list and its index.
    auto scope = reader.EnterMember("attacks");
    if (!ReadAttacks(engine::JsonReader::Member(node, "attacks"), combo->attacks, reader,
                     hits ? *hits : DamageCatalogue::Default()))
      return nullptr;
  }
  return combo;
}

}  // namespace game
