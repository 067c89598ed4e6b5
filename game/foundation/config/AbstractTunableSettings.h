#pragma once
// Base of the tunable settings: ParseData and GetSettings over Node, and the generic field
// mapping that TunableSettings<T> uses (settings classes with their own JSON forms derive from
// this base directly and write Node themselves).
//
// Generic mapping: the fields of T::JsonFields() (instance and static, declaration order)
// whose type is one of the tunable kinds:
//   float   number                  int          number, read as an integer
//   string  string                  bool         true / false
//   Vector2 [x, y]                  Vector3      [x, y, z]
//   list of int: array of numbers
// Any other field (a nested record, an enumeration, a list of another type) is neither written
// nor read. The readers and writers are engine::JsonReader / engine::JsonWriter, so:
// - an absent (or null) member resets its field to 0, false, "", a zero vector or an empty list;
//   remote JSON is sent as complete objects;
// - a member of the wrong kind (a string for a number, a number for an array, ...) is an error;
//   numbers and booleans are never read from strings; a fraction for an int truncates toward
//   zero, beyond the int range saturates, NaN reads 0 (with a warning);
// - the whole object is read into a scratch copy and committed, statics included, only when
//   every field was read: on an error the object keeps all of its old values.

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/json/FieldTable.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/foundation/config/ITunableSettings.h"

namespace game {

class AbstractTunableSettings : public ITunableSettings {
 public:
  // Parses the text (plain JSON, no comments) and applies it with Node(node). Text that is not
  // JSON logs the warning and changes nothing.
  bool ParseData(const std::string& data) override;
  // Node() as compact JSON.
  std::string GetSettings() const override;

  // The filter of the generic mapping: tunable kinds only.
  static engine::FieldFilter TunableFilter() { return engine::FieldFilter{true, 0}; }

  // The fields of T that the generic mapping reads and writes, in declaration order.
  template <class T>
  static std::vector<const typename engine::FieldTable<T>::Entry*> GetFields() {
    std::vector<const typename engine::FieldTable<T>::Entry*> out;
    for (const auto& e : T::JsonFields().Entries())
      if (engine::FieldTable<T>::Selected(e, TunableFilter())) out.push_back(&e);
    return out;
  }

  // A new JSON object with one member per field of GetFields<T>().
  template <class T>
  static engine::Json GetSettingsNode(const T& obj) {
    return T::JsonFields().Write(obj, TunableFilter());
  }

  // Applies `node` to `obj` all or nothing; on an error logs the warning (naming obj's type)
  // and returns false with `obj` unchanged. A node that is not an object is an error.
  template <class T>
  static bool SetSettingsNode(T& obj, const engine::Json& node) {
    engine::JsonReader reader;
    if (!node.is_object()) {
      reader.Fail("an object", &node);
    } else if (T::JsonFields().Read(node, obj, reader, TunableFilter())) {
      return true;
    }
    WarnParseError(typeid(obj), reader.Error() ? reader.Error()->Text() : "unknown error");
    return false;
  }

  // Reads one field of `obj` from the member of `data` named after it, with the field's reader
  // (not all or nothing; for settings classes that build their own reads on a reader).
  template <class T>
  static bool LoadDataToField(T& obj, const engine::Json& data, const typename engine::FieldTable<T>::Entry& field,
                              engine::JsonReader& reader) {
    auto scope = reader.EnterMember(field.name);
    return field.read(reader, engine::JsonReader::Member(data, field.name), obj, TunableFilter());
  }

  // Logs "Error while parse remote data in {0} {1}" with the full name of `type` and `error`.
  static void WarnParseError(const std::type_info& type, std::string_view error);
};

}  // namespace game
