#pragma once
// Lists of named enumeration values as JSON arrays of their names (the skill-offer settings
// keep skill names this way). `NameOf(value)` gives a value's name; `Parse(text)` gives the
// value of a name, or nullopt when the text is not a valid name (numbers are not names).
//
// ToNameList reads the array's elements in order and stops at the first element that is not
// a valid name (or not a string), returning the values read before it; something that is
// not an array gives an empty list.

#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace game {

struct JSonUtility {
  template <class E, class NameOf>
  static engine::Json ToJson(const std::vector<E>& values, NameOf nameOf) {
    engine::Json out = engine::Json::array();
    for (const E& v : values) out.push_back(std::string(nameOf(v)));
    return out;
  }

  template <class E, class Parse>
  static std::vector<E> ToNameList(const engine::Json& array, Parse parse) {
    std::vector<E> out;
    if (!array.is_array()) return out;
    for (const engine::Json& element : array) {
      if (!element.is_string()) break;
      std::optional<E> value = parse(element.template get_ref<const std::string&>());
      if (!value) break;
      out.push_back(*value);
    }
    return out;
  }
};

}  // namespace game
