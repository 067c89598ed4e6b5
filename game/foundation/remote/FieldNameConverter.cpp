/*
 * Keeps a list of type and key pairs that is searched from the front in both directions.
 */
#include "game/foundation/remote/FieldNameConverter.h"

namespace game {

FieldNameConverter::FieldNameConverter(const ConfigList& fields) {
  for (const ConfigEntry& field : fields) {
    bool mapped = false;
    for (const auto& entry : _typeNameLibrary) mapped = mapped || entry.first == field.type;
    // With fields "speed" and "boost" of the same type, in that order, the type gets "v2_speed"
    // and "v2_boost" is never made.
    if (!mapped) _typeNameLibrary.emplace_back(field.type, PrefixName + field.name);
  }
}

std::string FieldNameConverter::Name(const std::type_index& type) const {
  for (const auto& entry : _typeNameLibrary)
    if (entry.first == type) return entry.second;
  return "none";
}

std::type_index FieldNameConverter::Type(const std::string& key) const {
  for (const auto& entry : _typeNameLibrary)
    if (entry.second == key) return entry.first;
  return std::type_index(typeid(void));
}

}  // namespace game
