#pragma once
// JSON helpers for settings classes that write their own JSON forms. Reads go through a
// JsonReader so that they keep the game's reading rules and report errors the same way: on
// a member of the wrong kind the reader records the error (reader.Failed()) and the helper
// returns the empty value; a caller that reads several values checks the reader at the end
// and applies nothing when it failed.

#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace game {

struct JsonNodeUtility {
  // Elements 0, 1 (and 2) of an array as numbers; missing elements read 0.
  static engine::Vector2 ToVector2(engine::JsonReader& reader, const engine::Json* array);
  static engine::Vector3 ToVector3(engine::JsonReader& reader, const engine::Json* array);
  // Every element of an array as an int, in order.
  static std::vector<int> ToList(engine::JsonReader& reader, const engine::Json* array);
  // The elements of an array, each of which must be an object.
  static std::vector<const engine::Json*> ToObjectList(engine::JsonReader& reader, const engine::Json* array);

  // The member `name` of `node` as an int, a float, an enumeration's value.
  static int ToInt(engine::JsonReader& reader, const engine::Json& node, std::string_view name);
  static float ToFloat(engine::JsonReader& reader, const engine::Json& node, std::string_view name);
  template <class E>
    requires std::is_enum_v<E>
  static E ToEnum(engine::JsonReader& reader, const engine::Json& node, std::string_view name) {
    return static_cast<E>(ToInt(reader, node, name));
  }

  static engine::Json ToJson(const engine::Vector2& value) { return engine::JsonWriter::ToJson(value); }
  static engine::Json ToJson(const engine::Vector3& value) { return engine::JsonWriter::ToJson(value); }
  static engine::Json ToJson(const std::vector<int>& value) { return engine::JsonWriter::ToJson(value); }
  static engine::Json ToJson(float value) { return engine::JsonWriter::ToJson(value); }
  static engine::Json ToJson(int value) { return engine::JsonWriter::ToJson(value); }
  // An enumeration value as its int; a list of them as an array of ints.
  template <class E>
    requires std::is_enum_v<E>
  static engine::Json ToJson(E value) {
    return engine::Json(static_cast<int>(value));
  }
  template <class E>
    requires std::is_enum_v<E>
  static engine::Json ToJson(const std::vector<E>& values) {
    engine::Json out = engine::Json::array();
    for (E v : values) out.push_back(static_cast<int>(v));
    return out;
  }
};

}  // namespace game
