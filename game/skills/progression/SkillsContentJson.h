#pragma once
// Small reading helpers shared by the skill progression's content forms.
//
// - Skill names are written by name ("Evasion"); anything else (a number, an unknown text)
//   is an error that names the text.
// - ReadOptional leaves the record's default in place when the member is absent or null, so
//   a record read into a fresh object takes its documented defaults (colours white, ...).
// - LoadContentFile reads a file (comments allowed) and hands its root to `read`; any problem
//   logs one error naming the file, the JSON path and what was expected, and false comes
//   back, so the caller keeps its previous values.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/core/SkillName.h"

namespace game {

namespace skills_json {

// `value` as a skill name; absent or null is an error too (a skill must be named).
bool ReadSkillName(engine::JsonReader& reader, const engine::Json* value, SkillName& out);
// An array of skill names; absent or null reads as an empty list.
bool ReadSkillNames(engine::JsonReader& reader, const engine::Json* value, std::vector<SkillName>& out);

// The member `name` of `object` with the reader's typed rules; absent or null keeps `out`.
template <class T>
bool ReadOptional(engine::JsonReader& reader, const engine::Json& object, std::string_view name, T& out) {
  const engine::Json* value = engine::JsonReader::Member(object, name);
  if (!value || value->is_null()) return true;
  auto scope = reader.EnterMember(name);
  return reader.Read(value, out);
}

// The member `name` as an array of records, each read by `readElement` into a fresh
// element; absent or null reads as an empty list.
template <class E>
bool ReadRecordList(engine::JsonReader& reader, const engine::Json& object, std::string_view name, std::vector<E>& out,
                    const std::function<bool(engine::JsonReader&, const engine::Json&, E&)>& readElement) {
  const engine::Json* value = engine::JsonReader::Member(object, name);
  auto scope = reader.EnterMember(name);
  std::vector<E> result;
  if (value && !value->is_null()) {
    if (!value->is_array()) return reader.Fail("an array of objects", value);
    for (std::size_t i = 0; i < value->size(); ++i) {
      auto index = reader.EnterIndex(i);
      const engine::Json& element = (*value)[i];
      if (!element.is_object()) return reader.Fail("an object", &element);
      E item{};
      if (!readElement(reader, element, item)) return false;
      result.push_back(std::move(item));
    }
  }
  out = std::move(result);
  return true;
}

// Reads the content file at `path` and applies `read` to its root; see the header comment.
bool LoadContentFile(const std::string& path,
                     const std::function<bool(engine::JsonReader&, const engine::Json&)>& read);

}  // namespace skills_json

}  // namespace game
