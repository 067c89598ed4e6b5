/*
 * Builds a hit description from JSON, filling a fresh object part by part and giving it up at the
 * first error. ReadInto calls Read, which hands each nested object to a helper: the plain parts go
 * through their field tables, while effects, overrides and queued reactions have readers of their
 * own. The helpers return false once the reader holds an error, and the callers pass that straight
 * up. They may leave their output half filled, which is harmless because Read drops the whole
 * object on failure.
 */
#include "game/combat/DamageObjectJson.h"

#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/json/FieldTable.h"
#include "game/combat/ReactionDataJson.h"
#include "game/core/ReactionType.h"
#include "game/core/HumanBodyBones.h"
#include "game/units/UNITSTATE.h"

namespace game {

namespace {

// Reads the members of `node` that are present into `obj` with T's field table; absent ones
// keep their values.
template <class T>
bool ReadPresent(const engine::Json* node, T& obj, engine::JsonReader& reader) {
  // An absent part succeeds and changes nothing. An explicit null is not an object and fails here,
  // whereas the readers for effects and overrides accept it.
  if (!node) return true;
  if (!node->is_object()) return reader.Fail("an object", node);
  for (const auto& entry : T::JsonFields().Entries()) {
    const engine::Json* value = engine::JsonReader::Member(*node, entry.name);
    if (!value || value->is_null()) continue;
    // The scope has to stay alive through the read, so that an error raised inside it carries this
    // member's name in its path.
    auto scope = reader.EnterMember(entry.name);
    if (!entry.read(reader, value, obj, engine::FieldFilter{})) return false;
  }
  return true;
}

// An enumeration written by name: `parse(name, out)` answers whether the name is known.
template <class E, class Parse>
bool ReadNamed(const engine::Json* node, std::string_view member, E& out, engine::JsonReader& reader,
               std::string_view what, Parse parse) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  // Absent and null both count as success, so a caller that requires the member must check for it
  // separately, as ReadReaction does.
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(member);
  // The type is checked before the conversion to a string, so a number in place of a name is
  // reported with the same expected text as an unknown name.
  if (!value->is_string()) return reader.Fail(what, value);
  if (!parse(value->get<std::string>(), out)) return reader.Fail(what, value);
  return true;
}

template <class T>
bool ReadMember(const engine::Json* node, std::string_view member, T& out, engine::JsonReader& reader) {
  const engine::Json* value = engine::JsonReader::Member(node, member);
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(member);
  return reader.Read(value, out);
}

// Tries each state from 0 up to STUNN and compares its name exactly, case included. A state added
// after STUNN would not be found until the loop bound is moved. An unknown name leaves out
// untouched.
bool ParseState(const std::string& name, UNITSTATE& out) {
  for (int i = 0; i <= static_cast<int>(UNITSTATE::STUNN); ++i) {
    if (name == UnitStateName(static_cast<UNITSTATE>(i))) {
      out = static_cast<UNITSTATE>(i);
      return true;
    }
  }
  return false;
}

// Works like ParseState, with RightFoot as the last bone tried; a bone numbered above it is
// rejected as an unknown name.
bool ParseBone(const std::string& name, HumanBodyBones& out) {
  for (int i = 0; i <= static_cast<int>(HumanBodyBones::RightFoot); ++i) {
    if (name == BoneName(static_cast<HumanBodyBones>(i))) {
      out = static_cast<HumanBodyBones>(i);
      return true;
    }
  }
  return false;
}

bool ParseDirection(const std::string& name, DIRECTION& out) {
  if (name == "Right") out = DIRECTION::Right;
  else if (name == "Left") out = DIRECTION::Left;
  else if (name == "Up") out = DIRECTION::Up;
  else if (name == "Down") out = DIRECTION::Down;
  else return false;
  return true;
}

// Gives the parser the name-and-output shape that ReadNamed calls, as ParseSkill does for skill
// families.
bool ParseReaction(const std::string& name, ReactionType& out) { return ParseReactionType(name.c_str(), out); }

bool ParseSkill(const std::string& name, SkillType& out) { return ParseSkillType(name, out); }

bool ReadSelector(const engine::Json* effects, std::string_view member, std::string& out,
                  engine::JsonReader& reader) {
  return ReadMember(effects, member, out, reader);
}

bool ReadSlowMotion(const engine::Json* node, SlowMotionSettings& out, engine::JsonReader& reader) {
  if (!node || node->is_null()) return true;
  if (!node->is_object()) return reader.Fail("an object", node);
  return ReadMember(node, "duration", out.duration, reader) && ReadMember(node, "scaleCurve", out.scaleCurve, reader);
}

bool ReadZoom(const engine::Json* node, ZoomSettings& out, engine::JsonReader& reader) {
  if (!node || node->is_null()) return true;
  if (!node->is_object()) return reader.Fail("an object", node);
  return ReadMember(node, "duration", out.duration, reader) && ReadMember(node, "zoom", out.zoom, reader) &&
         ReadMember(node, "playerInFocus", out.playerInFocus, reader) &&
         ReadMember(node, "zoomCurve", out.zoomCurve, reader);
}

// Reads in three stages: table-driven fields, then the bone and the nested settings, then the
// selectors. When the node is absent or null, none of them runs and the selectors stay as the
// defaults left them.
bool ReadEffects(const engine::Json* node, DamageEffects& out, engine::JsonReader& reader) {
  if (!node || node->is_null()) return true;
  if (!node->is_object()) return reader.Fail("an object", node);
  // These keys use the readers in the DamageEffects table. targetBone is in that table too but is
  // left out here, because content writes it as a bone name and ParseBone has to translate it.
  static const char* const numbers[] = {"slowMotion",          "shakeCamera",   "knockDownAnimationIndex",
                                        "standUpAnimationIndex", "evasionIndex", "defenceIndex",
                                        "hitAnimationIndex",   "deathAnimationIndex", "showFX"};
  for (const char* name : numbers) {
    const auto* entry = DamageEffects::JsonFields().FindEntry(name);
    const engine::Json* value = engine::JsonReader::Member(*node, name);
    if (!entry || !value || value->is_null()) continue;
    auto scope = reader.EnterMember(name);
    if (!entry->read(reader, value, out, engine::FieldFilter{})) return false;
  }
  if (!ReadNamed(node, "targetBone", out.targetBone, reader, "a bone name", ParseBone)) return false;
  {
    // The block ends the scope before zoom is read; otherwise an error in zoom would be reported
    // beneath slowMotionConfig.
    auto scope = reader.EnterMember("slowMotionConfig");
    if (!ReadSlowMotion(engine::JsonReader::Member(*node, "slowMotionConfig"), out.slowMotionConfig, reader))
      return false;
  }
  {
    auto scope = reader.EnterMember("zoom");
    if (!ReadZoom(engine::JsonReader::Member(*node, "zoom"), out.zoom, reader)) return false;
  }
  // The selectors are new objects of this description (copies share them).
  std::string effect = out.effect ? out.effect->tag : std::string();
  // Each string starts from the current selector, or empty if there is none, so a key missing from
  // the JSON keeps the existing value.
  std::string sound = out.sound ? out.sound->Key : std::string();
  std::string soundMiss = out.soundMiss ? out.soundMiss->Key : std::string();
  if (!ReadSelector(node, "effect", effect, reader) || !ReadSelector(node, "sound", sound, reader) ||
      !ReadSelector(node, "soundMiss", soundMiss, reader))
    return false;
  // Reached only after all three strings were read. Selectors are created even for empty strings,
  // so after a successful read of an effects object none of the three pointers is null.
  out.effect = std::make_shared<EffectSelector>(effect);
  out.sound = std::make_shared<SoundSelector>(SoundSelector{sound});
  out.soundMiss = std::make_shared<SoundSelector>(SoundSelector{soundMiss});
  return true;
}

bool ReadOverrides(const engine::Json* node, OverridedDamageData& out, engine::JsonReader& reader) {
  if (!node || node->is_null()) return true;
  if (!node->is_object()) return reader.Fail("an object", node);
  // The chain stops at the first failing member, so the reader reports that one and later members
  // are not looked at.
  return ReadNamed(node, "reaction", out.reaction, reader, "a reaction name", ParseReaction) &&
         ReadNamed(node, "direction", out.direction, reader, "a direction name", ParseDirection) &&
         ReadMember(node, "isLast", out.isLast, reader) && ReadMember(node, "isCrit", out.isCrit, reader) &&
         ReadMember(node, "duration", out.duration, reader) &&
         ReadMember(node, "disableReactions", out.disableReactions, reader) &&
         ReadMember(node, "disableControlDistance", out.disableControlDistance, reader) &&
         ReadMember(node, "disableDeath", out.disableDeath, reader) &&
         ReadMember(node, "disableAutoRotation", out.disableAutoRotation, reader) &&
         ReadMember(node, "comboIsFull", out.comboIsFull, reader);
}

}  // namespace

UnitReactionDataPtr DamageObjectJson::ReadReaction(const engine::Json& node, engine::JsonReader& reader) {
  if (!node.is_object()) {
    reader.Fail("a reaction record object", &node);
    return nullptr;
  }
  ReactionType type = ReactionType::Default;
  if (!ReadNamed(&node, "Reaction", type, reader, "a reaction name", ParseReaction)) return nullptr;
  // ReadNamed accepts a missing name, so without this check a record lacking "Reaction" would be
  // read as the Default reaction.
  if (!engine::JsonReader::Member(node, "Reaction")) {
    reader.Fail("a \"Reaction\" member naming the reaction", &node);
    return nullptr;
  }
  return ReadReactionRecord(type, node, reader);
}

DamageObjectPtr DamageObjectJson::Read(const engine::Json& node, engine::JsonReader& reader) {
  if (!node.is_object()) {
    reader.Fail("a hit description object", &node);
    return nullptr;
  }
  // Starting from a default-constructed object is what gives omitted members their defaults. The
  // inflictor and skill are not read from JSON and stay empty.
  auto out = std::make_shared<DamageObject>();
  const engine::Json* n = &node;
  {
    auto scope = reader.EnterMember("attackTrigger");
    if (!ReadPresent(engine::JsonReader::Member(n, "attackTrigger"), out->attackTrigger, reader)) return nullptr;
  }
  {
    auto scope = reader.EnterMember("data");
    if (!ReadPresent(engine::JsonReader::Member(n, "data"), out->data, reader)) return nullptr;
  }
  {
    auto scope = reader.EnterMember("effects");
    if (!ReadEffects(engine::JsonReader::Member(n, "effects"), out->effects, reader)) return nullptr;
  }
  {
    auto scope = reader.EnterMember("collider");
    if (!ReadPresent(engine::JsonReader::Member(n, "collider"), out->collider, reader)) return nullptr;
  }
  {
    auto scope = reader.EnterMember("overridedData");
    if (!ReadOverrides(engine::JsonReader::Member(n, "overridedData"), out->overridedData, reader)) return nullptr;
  }
  if (const engine::Json* list = engine::JsonReader::Member(n, "reactions"); list && !list->is_null()) {
    auto scope = reader.EnterMember("reactions");
    if (!list->is_array()) {
      reader.Fail("an array of reaction records", list);
      return nullptr;
    }
    // Records are appended in array order. One bad record rejects the whole description: if the
    // second of three fails, the error points at index 1 and the third is never read.
    for (std::size_t i = 0; i < list->size(); ++i) {
      auto index = reader.EnterIndex(i);
      UnitReactionDataPtr record = ReadReaction((*list)[i], reader);
      if (!record) return nullptr;
      out->reactions.reactions.push_back(std::move(record));
    }
  }
  if (!ReadMember(n, "priority", out->priority, reader) ||
      !ReadMember(n, "isPartOfWholeHit", out->isPartOfWholeHit, reader) ||
      !ReadNamed(n, "finalState", out->finalState, reader, "a unit state name", ParseState) ||
      !ReadNamed(n, "skillInvoker", out->skillInvoker, reader, "a skill family name", ParseSkill))
    return nullptr;
  return out;
}

// The where text goes to the reader as the source name for its errors and also starts the fallback
// message used when the reader holds none.
bool DamageObjectJson::ReadInto(const engine::Json& node, DamageObjectPtr& target, const std::string& where) {
  engine::JsonReader reader(where);
  DamageObjectPtr read = Read(node, reader);
  if (!read) {
    engine::Debug::LogError(reader.Error() ? reader.Error()->Text() : where + ": malformed hit description");
    return false;
  }
  // Only the pointer is replaced, so anyone still holding the previous description keeps it
  // unchanged.
  target = std::move(read);
  return true;
}

}  // namespace game
