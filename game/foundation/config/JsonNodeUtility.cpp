/*
 * Reads vectors, lists and numbers through the caller's JsonReader, which records an error while
 * the helper returns an empty value. Zero or an empty list can also be valid content, so failure
 * shows in the reader, not in the result.
 */
#include "game/foundation/config/JsonNodeUtility.h"

namespace game {

engine::Vector2 JsonNodeUtility::ToVector2(engine::JsonReader& reader, const engine::Json* array) {
  engine::Vector2 out;
  if (!reader.Read(array, out)) return engine::Vector2();
  return out;
}

engine::Vector3 JsonNodeUtility::ToVector3(engine::JsonReader& reader, const engine::Json* array) {
  engine::Vector3 out;
  if (!reader.Read(array, out)) return engine::Vector3();
  return out;
}

std::vector<int> JsonNodeUtility::ToList(engine::JsonReader& reader, const engine::Json* array) {
  std::vector<int> out;
  if (!reader.Read(array, out)) return {};
  return out;
}

std::vector<const engine::Json*> JsonNodeUtility::ToObjectList(engine::JsonReader& reader, const engine::Json* array) {
  std::vector<const engine::Json*> out;
  // An absent or null array counts as empty and records no error.
  if (!array || array->is_null()) return out;
  if (!array->is_array()) {
    reader.Fail("an array of objects", array);
    return out;
  }
  for (std::size_t i = 0; i < array->size(); ++i) {
    const engine::Json& element = (*array)[i];
    if (!element.is_object()) {
      // The scope must be open when Fail runs, so that the error's path includes the index. For
      // [{}, 3] it names index 1, and the object already collected is dropped.
      auto scope = reader.EnterIndex(i);
      reader.Fail("an object", &element);
      return {};
    }
    // Points into the caller's array, so the result is usable only while that array lives
    // unchanged.
    out.push_back(&element);
  }
  return out;
}

int JsonNodeUtility::ToInt(engine::JsonReader& reader, const engine::Json& node, std::string_view name) {
  auto scope = reader.EnterMember(name);
  int out = 0;
  if (!reader.Read(engine::JsonReader::Member(node, name), out)) return 0;
  return out;
}

float JsonNodeUtility::ToFloat(engine::JsonReader& reader, const engine::Json& node, std::string_view name) {
  auto scope = reader.EnterMember(name);
  float out = 0;
  if (!reader.Read(engine::JsonReader::Member(node, name), out)) return 0;
  return out;
}

}  // namespace game
