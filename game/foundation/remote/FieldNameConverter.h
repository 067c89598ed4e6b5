#pragma once
// The remote key of a settings type: "v2_" + the name of the first configuration field
// declared with that type. Built from every field of the configuration list, in order; a
// later field of a type already mapped keeps nothing (the first one owns the key).

#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/foundation/config/ConfigEntry.h"

namespace game {

class FieldNameConverter {
 public:
  static constexpr const char* PrefixName = "v2_";

  // `fields`: the configuration's fields with their declared types, in declaration order
  // (ConfigData::AllFields()).
  explicit FieldNameConverter(const ConfigList& fields);

  // The key mapped to exactly this type, or "none".
  std::string Name(const std::type_index& type) const;
  template <class T>
  std::string Name() const {
    return Name(std::type_index(typeid(T)));
  }
  // The first type mapped to `key`, or typeid(void) when none is.
  std::type_index Type(const std::string& key) const;

 private:
  std::vector<std::pair<std::type_index, std::string>> _typeNameLibrary;
};

}  // namespace game
