/*
 * Turns a JSON node into a skill model by matching the node's type name to a registered reader and
 * running that reader. The static helpers serve such readers: an absent or null member succeeds
 * and changes nothing, while a present one is read inside a scope that puts its name in the error
 * path. The helpers for combos, hits and triggers assign `out` only after a complete read, so a
 * failure leaves its old value. A registry starts empty; Default gives the shared one, already
 * filled by RegisterGameModelTypes.
 */
#include "game/skills/ActiveSkillModelRegistry.h"

#include "engine/core/Debug.h"
#include "game/combat/DamageCatalogue.h"
#include "game/combat/DamageObjectJson.h"
#include "game/skills/air/AirLauncherAttackSkillModel.h"
#include "game/skills/air/AirLauncherSkillModel.h"
#include "game/skills/continuous/ContiniousAttacksSkillModel.h"
#include "game/skills/evade/EvadeSkillModel.h"
#include "game/skills/fatality/FatalityLauncherModel.h"
#include "game/skills/fatality/FatalitySkillModel.h"
#include "game/skills/fatality/KneeFinishSkillModel.h"
#include "game/skills/fatality/WebFlipStrikeSkillModel.h"
#include "game/skills/graph/TestSkillModel.h"
#include "game/skills/grounded/GroundedAttackSkillModel.h"
#include "game/skills/jump/JumpAndHitSkillModel.h"
#include "game/skills/magic/MagicJumpSkillModel.h"
#include "game/skills/melee/AttackSkillModel.h"
#include "game/skills/rage/RageRunSkillModel.h"
#include "game/skills/splash/SplashSkillModel.h"
#include "game/skills/flame/FlameStrikeSkillModel.h"
#include "game/skills/melee/PowerStrikeSkillModel.h"
#include "game/skills/throw/AbstractThrowSkillModel.h"
#include "game/skills/ultimate/UltimateSkillModel.h"
#include "game/skills/web/WebAirYankSkillModel.h"
#include "game/skills/web/WebSkillLauncherModel.h"
#include "game/skills/web/WebShootSkillModel.h"
#include "game/skills/web/WebStrikeSkillModel.h"
#include "game/skills/web/WebSwingSkillModel.h"
#include "game/skills/web/WebThrowSkillModel.h"
#include "game/skills/web/WebYankSkillModel.h"
#include "game/skills/weapons/EquipAndShootSkillModel.h"
#include "game/skills/weapons/WeaponInteractionSkillModel.h"
#include "game/skills/weapons/WeaponShootSkillModel.h"

namespace game {

namespace {

// Makes the list for error messages: the names "A" and "B" give "A, B", and an empty list gives
// "none registered".
std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) {
    if (!out.empty()) out += ", ";
    out += name;
  }
  return out.empty() ? "none registered" : out;
}

}  // namespace

// False means that nothing was added. Both checks come before the push, which keeps type names
// unique and lets Find stop at its first match.
bool ActiveSkillModelRegistry::Register(const std::string& typeName, Reader reader) {
  if (typeName.empty() || !reader) {
    engine::Debug::LogError("Skill model type without a name or a reader is not registered");
    return false;
  }
  if (Find(typeName)) {
    engine::Debug::LogError("Skill model type " + typeName + " is registered already");
    return false;
  }
  _entries.push_back(Entry{typeName, std::move(reader)});
  return true;
}

bool ActiveSkillModelRegistry::Has(std::string_view typeName) const { return Find(typeName) != nullptr; }

std::vector<std::string> ActiveSkillModelRegistry::TypeNames() const {
  std::vector<std::string> names;
  names.reserve(_entries.size());
  for (const Entry& e : _entries) names.push_back(e.typeName);
  return names;
}

// The pointer leads into _entries and holds only until the next Register, which may move the
// vector's storage. Names must match exactly, including case.
const ActiveSkillModelRegistry::Entry* ActiveSkillModelRegistry::Find(std::string_view typeName) const {
  for (const Entry& e : _entries)
    if (e.typeName == typeName) return &e;
  return nullptr;
}

std::shared_ptr<ActiveSkillModel> ActiveSkillModelRegistry::Read(const engine::Json& node,
                                                                 engine::JsonReader& reader) const {
  if (!node.is_object()) {
    reader.Fail("a skill model object", &node);
    return nullptr;
  }
  const engine::Json* type = engine::JsonReader::Member(node, "type");
  const Entry* entry = nullptr;
  {
    // This scope closes with the block, so errors about the type carry the path of "type", while
    // errors from the type's own reader start again from the node's path.
    auto scope = reader.EnterMember("type");
    // `type` is null when the member is absent, so that is tested before its kind.
    if (!type || !type->is_string()) {
      reader.Fail("the name of a skill model type", type);
      return nullptr;
    }
    entry = Find(type->get<std::string>());
    if (!entry) {
      reader.Fail("a registered skill model type (" + JoinNames(TypeNames()) + ")", type);
      return nullptr;
    }
  }
  std::shared_ptr<ActiveSkillModel> model = entry->reader(node, reader);
  // A recorded error outweighs a returned model, which is dropped here. A null without an error
  // gets one on the next line, so a null result from this method comes with an error in the
  // reader.
  if (reader.Failed()) return nullptr;
  if (!model) reader.Fail("a valid " + entry->typeName, &node);
  return model;
}

// Compares with the texts of ButtonStateName, so reading and naming a state agree. The match is
// exact ("press" is refused), and `out` is untouched when nothing matches.
bool ActiveSkillModelRegistry::ParseButtonState(std::string_view name, BUTTONSTATE& out) {
  for (BUTTONSTATE state : {BUTTONSTATE::PRESS, BUTTONSTATE::RELEASE, BUTTONSTATE::HOLD, BUTTONSTATE::None}) {
    if (name == ButtonStateName(state)) {
      out = state;
      return true;
    }
  }
  return false;
}

// Stops at the first bad member, with the earlier ones already written into `model`. A type's
// reader should pass the false on; Read then gives null because the reader has failed.
bool ActiveSkillModelRegistry::ReadBaseFields(const engine::Json& node, ActiveSkillModel& model,
                                              engine::JsonReader& reader) {
  if (!node.is_object()) return reader.Fail("a skill model object", &node);
  if (!ReadMember(node, "key", model.key, reader) || !ReadMember(node, "skillFamily", model.skillFamily, reader) ||
      !ReadMember(node, "cooldown", model.cooldown, reader) ||
      !ReadMember(node, "cooldownInAttacksSeries", model.cooldownInAttacksSeries, reader) ||
      !ReadMember(node, "attackSeriesCount", model.attackSeriesCount, reader) ||
      !ReadMember(node, "breakPriority", model.breakPriority, reader) ||
      !ReadMember(node, "globalAttackPriority", model.globalAttackPriority, reader) ||
      !ReadMember(node, "isRange", model.isRange, reader) || !ReadMember(node, "usageRange", model.usageRange, reader))
    return false;
  // Handled apart from ReadMember because content writes the enum by name. The text "None" sets
  // the trigger to None, whereas a JSON null keeps the value the model had.
  const engine::Json* trigger = engine::JsonReader::Member(node, "useButtonTrigger");
  if (trigger && !trigger->is_null()) {
    auto scope = reader.EnterMember("useButtonTrigger");
    if (!trigger->is_string() || !ParseButtonState(trigger->get<std::string>(), model.useButtonTrigger))
      return reader.Fail("a button phase (PRESS, RELEASE, HOLD or None)", trigger);
  }
  return true;
}

// A combo that is present replaces `out` as a whole; its fields are not merged with those of the
// old combo.
bool ActiveSkillModelRegistry::ReadCombo(const engine::Json& node, std::string_view member, ComboModelPtr& out,
                                         engine::JsonReader& reader) {
  const engine::Json* combo = engine::JsonReader::Member(node, member);
  if (!combo || combo->is_null()) return true;
  auto scope = reader.EnterMember(member);
  std::shared_ptr<ComboModel> read = ComboModel::Read(*combo, reader);
  if (!read) return false;
  out = std::move(read);
  return true;
}

// The JSON kind picks the source: a string is looked up in the hit catalogue, and any other
// non-null value is read as an inline hit.
bool ActiveSkillModelRegistry::ReadHit(const engine::Json& node, std::string_view member, DamageObjectPtr& out,
                                       engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(member);
  if (value->is_string()) {
    const DamageObject* hit = DamageCatalogue::Default().Get(value->get<std::string>());
    if (!hit) return reader.Fail("the name of a configured hit", value);
    // The copy gives this model its own hit, so changing it later does not alter the catalogue's
    // hit or that of another model using the same name.
    out = DamageObject::Copy(hit);
    return true;
  }
  DamageObjectPtr hit = DamageObjectJson::Read(*value, reader);
  if (!hit) return false;
  out = std::move(hit);
  return true;
}

// Reads into a local trigger first, so a trigger with one good and one bad field never reaches
// `out`.
bool ActiveSkillModelRegistry::ReadTrigger(const engine::Json& node, std::string_view member, AnimatorTriggerInfo& out,
                                           engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(member);
  AnimatorTriggerInfo read;
  if (!AnimatorTriggerInfo::JsonFields().ReadFields(value, read, reader)) return false;
  out = std::move(read);
  return true;
}

bool ActiveSkillModelRegistry::ReadTriggers(const engine::Json& node, std::string_view member,
                                            std::vector<AnimatorTriggerInfo>& out, engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(member);
  if (!value->is_array()) return reader.Fail("an array of animator triggers", value);
  // Sized up front, so an array of three gives three default triggers, each then filled in place
  // by index.
  std::vector<AnimatorTriggerInfo> read(value->size());
  for (std::size_t i = 0; i < value->size(); ++i) {
    // This scope lasts for one pass of the loop, so a fault in the second trigger is reported at
    // index 1.
    auto entry = reader.EnterIndex(i);
    if (!AnimatorTriggerInfo::JsonFields().ReadFields(&(*value)[i], read[i], reader)) return false;
  }
  // Reached only when every element was read. An empty array therefore clears `out`, unlike an
  // absent or null member, which keeps it.
  out = std::move(read);
  return true;
}

// The static local is built once, on the first call, and C++ makes other threads wait until it is
// done. The lambda fills a separate registry before handing it over, so no caller sees a
// half-filled one. A model type's Register must use the registry it is given and not call Default,
// since entering this initialization again from within is undefined behaviour. Later changes
// through the returned reference are seen by all users and are not guarded by a lock.
ActiveSkillModelRegistry& ActiveSkillModelRegistry::Default() {
  static ActiveSkillModelRegistry registry = [] {
    ActiveSkillModelRegistry made;
    RegisterGameModelTypes(made);
    return made;
  }();
  return registry;
}

// The skill families of the game: each adds the registration of its model types here.
void RegisterGameModelTypes(ActiveSkillModelRegistry& registry) {
  // The order of these calls sets the order of TypeNames, and so of the names listed in the
  // unknown-type error. It does not affect lookups, since names are unique. A type not registered
  // on a registry makes Read fail for any content that names it.
  AttackSkillModel::Register(registry);
  PowerStrikeSkillModel::Register(registry);
  AirLauncherSkillModel::Register(registry);
  AirLauncherAttackSkillModel::Register(registry);
  GroundedAttackSkillModel::Register(registry);
  UltimateSkillModel::Register(registry);
  EvadeSkillModel::Register(registry);
  FatalityLauncherModel::Register(registry);
  FatalitySkillModel::Register(registry);
  KneeFinishSkillModel::Register(registry);
  WebFlipStrikeSkillModel::Register(registry);
  WebSkillLauncherModel::Register(registry);
  WebStrikeSkillModel::Register(registry);
  WebAirYankSkillModel::Register(registry);
  WebSwingSkillModel::Register(registry);
  WebShootSkillModel::Register(registry);
  WebThrowSkillModel::Register(registry);
  WebYankSkillModel::Register(registry);
  ContiniousAttacksSkillModel::Register(registry);
  JumpAndHitSkillModel::Register(registry);
  MagicJumpSkillModel::Register(registry);
  RageRunSkillModel::Register(registry);
  SplashSkillModel::Register(registry);
  FlameStrikeSkillModel::Register(registry);
  TestSkillModel::Register(registry);
  ThrowPoisonSkillModel::Register(registry);
  ThrowGrenadeSkillModel::Register(registry);
  EquipAndShootSkillModel::Register(registry);
  WeaponInteractionSkillModel::Register(registry);
  WeaponShootSkillModel::Register(registry);
}

}  // namespace game
