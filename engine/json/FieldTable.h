#pragma once
// One field table per record type: the (name, member) pairs, in declaration order, instance
// and static fields alike. The same table serves content loading, remote settings and JSON
// output, so a field is named once.
//
//   struct Reward {
//     int level = 0;
//     std::vector<int> coins;
//     static const engine::FieldTable<Reward>& JsonFields();
//   };
//   const engine::FieldTable<Reward>& Reward::JsonFields() {
//     static const auto table = engine::FieldTable<Reward>().Field("level", &Reward::level)
//                                                           .Field("coins", &Reward::coins);
//     return table;
//   }
//
// Field types: bool, int, float, double, std::string, Vector2, Vector3, Color, AnimationCurve,
// std::vector<int>, std::vector<float>, std::vector<std::string>, enumerations (as int),
// records with their own JsonFields() table, and std::vector of such records. Anything else
// does not compile.
//
// Reading follows JsonReader's rules; a member that is absent (or null) resets its field to
// the empty value (a record: each of its fields; a list of records: empty). Read() is all or
// nothing: it reads into a scratch copy (T must be copyable) and commits, static fields
// included, only when every field was read; on an error `obj` and the statics are unchanged
// and reader.Error() names the file, the JSON path and what was expected.
//
// A FieldFilter limits a read or a write to some fields:
// - tunableOnly: only the kinds of the tunable-settings mapping (bool, int, float, string,
//   Vector2, Vector3, list of int); other fields are neither written nor read;
// - requiredFlags: only top-level fields carrying all these flags (e.g. a "remote" flag).

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

namespace engine {

enum class JsonFieldKind {
  Bool,
  Int,
  Float,
  Double,
  String,
  Vector2,
  Vector3,
  Color,
  Curve,
  IntList,
  FloatList,
  StringList,
  Enum,
  Record,
  RecordList
};

// The kinds the tunable-settings mapping reads and writes.
constexpr bool IsTunableKind(JsonFieldKind kind) {
  switch (kind) {
    case JsonFieldKind::Bool:
    case JsonFieldKind::Int:
    case JsonFieldKind::Float:
    case JsonFieldKind::String:
    case JsonFieldKind::Vector2:
    case JsonFieldKind::Vector3:
    case JsonFieldKind::IntList: return true;
    default: return false;
  }
}

struct FieldFilter {
  bool tunableOnly = false;
  unsigned requiredFlags = 0;
};

template <class T>
class FieldTable;

template <class T>
concept HasJsonFields = requires {
  { T::JsonFields() } -> std::same_as<const FieldTable<T>&>;
};

namespace json_detail {

template <class M>
struct VectorOf : std::false_type {};
template <class E>
struct VectorOf<std::vector<E>> : std::true_type {
  using Element = E;
};

template <class M>
constexpr bool IsRecordList() {
  if constexpr (VectorOf<M>::value) {
    return HasJsonFields<typename VectorOf<M>::Element>;
  } else {
    return false;
  }
}

template <class>
inline constexpr bool AlwaysFalse = false;

template <class M>
constexpr JsonFieldKind KindOf() {
  if constexpr (std::is_same_v<M, bool>) return JsonFieldKind::Bool;
  else if constexpr (std::is_same_v<M, int>) return JsonFieldKind::Int;
  else if constexpr (std::is_same_v<M, float>) return JsonFieldKind::Float;
  else if constexpr (std::is_same_v<M, double>) return JsonFieldKind::Double;
  else if constexpr (std::is_same_v<M, std::string>) return JsonFieldKind::String;
  else if constexpr (std::is_same_v<M, Vector2>) return JsonFieldKind::Vector2;
  else if constexpr (std::is_same_v<M, Vector3>) return JsonFieldKind::Vector3;
  else if constexpr (std::is_same_v<M, Color>) return JsonFieldKind::Color;
  else if constexpr (std::is_same_v<M, AnimationCurve>) return JsonFieldKind::Curve;
  else if constexpr (std::is_same_v<M, std::vector<int>>) return JsonFieldKind::IntList;
  else if constexpr (std::is_same_v<M, std::vector<float>>) return JsonFieldKind::FloatList;
  else if constexpr (std::is_same_v<M, std::vector<std::string>>) return JsonFieldKind::StringList;
  else if constexpr (std::is_enum_v<M>) return JsonFieldKind::Enum;
  else if constexpr (HasJsonFields<M>) return JsonFieldKind::Record;
  else if constexpr (IsRecordList<M>()) return JsonFieldKind::RecordList;
  else static_assert(AlwaysFalse<M>, "this field type has no JSON form; see FieldTable.h");
}

inline FieldFilter Nested(const FieldFilter& filter) { return FieldFilter{filter.tunableOnly, 0}; }

template <class M>
bool ReadValue(JsonReader& reader, const Json* value, M& out, const FieldFilter& filter) {
  constexpr JsonFieldKind kind = KindOf<M>();
  if constexpr (kind == JsonFieldKind::Record) {
    return M::JsonFields().ReadFields(value, out, reader, Nested(filter));
  } else if constexpr (kind == JsonFieldKind::RecordList) {
    using Element = typename VectorOf<M>::Element;
    if (!value || value->is_null()) {
      out.clear();
      return true;
    }
    if (!value->is_array()) return reader.Fail("an array of objects", value);
    M result;
    result.reserve(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) {
      auto scope = reader.EnterIndex(i);
      Element element{};
      if (!Element::JsonFields().ReadFields(&(*value)[i], element, reader, Nested(filter))) return false;
      result.push_back(std::move(element));
    }
    out = std::move(result);
    return true;
  } else {
    return reader.Read(value, out);
  }
}

template <class M>
Json WriteValue(const M& value, const FieldFilter& filter) {
  constexpr JsonFieldKind kind = KindOf<M>();
  if constexpr (kind == JsonFieldKind::Record) {
    return M::JsonFields().Write(value, Nested(filter));
  } else if constexpr (kind == JsonFieldKind::RecordList) {
    using Element = typename VectorOf<M>::Element;
    Json out = Json::array();
    for (const Element& element : value) out.push_back(Element::JsonFields().Write(element, Nested(filter)));
    return out;
  } else {
    return JsonWriter::ToJson(value);
  }
}

}  // namespace json_detail

template <class T>
class FieldTable {
 public:
  struct Entry {
    std::string name;
    JsonFieldKind kind;
    bool isStatic;
    unsigned flags;
    std::type_index type;
    std::function<bool(JsonReader&, const Json*, T&, const FieldFilter&)> read;
    std::function<Json(const T&, const FieldFilter&)> write;
    std::function<void*(T&)> address;
  };

  // An instance field.
  template <class M>
  FieldTable& Field(std::string name, M T::*member, unsigned flags = 0) {
    Entry e{std::move(name), json_detail::KindOf<M>(), false, flags, std::type_index(typeid(M)), {}, {}, {}};
    e.read = [member](JsonReader& reader, const Json* value, T& obj, const FieldFilter& filter) {
      return json_detail::ReadValue(reader, value, obj.*member, filter);
    };
    e.write = [member](const T& obj, const FieldFilter& filter) {
      return json_detail::WriteValue(obj.*member, filter);
    };
    e.address = [member](T& obj) -> void* { return &(obj.*member); };
    _entries.push_back(std::move(e));
    return *this;
  }

  // A static field: read and written like an instance field; an all-or-nothing read assigns
  // it only when the whole read succeeds.
  template <class M>
  FieldTable& StaticField(std::string name, M* member, unsigned flags = 0) {
    Entry e{std::move(name), json_detail::KindOf<M>(), true, flags, std::type_index(typeid(M)), {}, {}, {}};
    e.read = [member](JsonReader& reader, const Json* value, T&, const FieldFilter& filter) {
      M staged = *member;
      if (!json_detail::ReadValue(reader, value, staged, filter)) return false;
      if (reader.InAtomic()) {
        reader.DeferCommit([member, staged = std::move(staged)]() mutable { *member = std::move(staged); });
      } else {
        *member = std::move(staged);
      }
      return true;
    };
    e.write = [member](const T&, const FieldFilter& filter) { return json_detail::WriteValue(*member, filter); };
    e.address = [member](T&) -> void* { return member; };
    _entries.push_back(std::move(e));
    return *this;
  }

  const std::vector<Entry>& Entries() const { return _entries; }
  const Entry* FindEntry(std::string_view name) const {
    for (const Entry& e : _entries)
      if (e.name == name) return &e;
    return nullptr;
  }

  // Whether the filter keeps this field.
  static bool Selected(const Entry& e, const FieldFilter& filter) {
    if (filter.tunableOnly && !IsTunableKind(e.kind)) return false;
    return (e.flags & filter.requiredFlags) == filter.requiredFlags;
  }

  // All or nothing; see the header comment. `node` null reads like an empty object.
  bool Read(const Json& node, T& obj, JsonReader& reader, const FieldFilter& filter = {}) const {
    reader.BeginAtomic();
    T scratch = obj;
    bool ok = ReadFields(&node, scratch, reader, filter);
    if (ok) obj = std::move(scratch);
    reader.EndAtomic(ok);
    return ok;
  }

  // Field by field into `obj`, stopping at the first error (fields read before it keep their
  // new values). Read() is the all-or-nothing form; nested records use this inside it.
  bool ReadFields(const Json* node, T& obj, JsonReader& reader, const FieldFilter& filter = {}) const {
    if (node && !node->is_null() && !node->is_object()) return reader.Fail("an object", node);
    for (const Entry& e : _entries) {
      if (!Selected(e, filter)) continue;
      auto scope = reader.EnterMember(e.name);
      if (!e.read(reader, JsonReader::Member(node, e.name), obj, filter)) return false;
    }
    return true;
  }

  // A new object with one member per selected field, in table order.
  Json Write(const T& obj, const FieldFilter& filter = {}) const {
    Json out = Json::object();
    for (const Entry& e : _entries) {
      if (Selected(e, filter)) out[e.name] = e.write(obj, filter);
    }
    return out;
  }

  // The first field whose type is exactly M, or null.
  template <class M>
  M* FindFirst(T& obj) const {
    for (const Entry& e : _entries)
      if (e.type == std::type_index(typeid(M))) return static_cast<M*>(e.address(obj));
    return nullptr;
  }
  // The field of this name if its type is exactly M, or null.
  template <class M>
  M* Find(T& obj, std::string_view name) const {
    const Entry* e = FindEntry(name);
    return e && e->type == std::type_index(typeid(M)) ? static_cast<M*>(e->address(obj)) : nullptr;
  }

 private:
  std::vector<Entry> _entries;
};

// Reads the JSON file at `path` into `obj` all or nothing. On any problem it logs one error
// naming the file, the JSON path and what was expected, and leaves `obj` as it was.
template <class T>
  requires HasJsonFields<T>
bool LoadJsonRecord(const std::string& path, T& obj, const FieldFilter& filter = {}) {
  std::string error;
  auto json = ReadJsonFile(path, &error);
  if (!json) {
    Debug::LogError(error);
    return false;
  }
  JsonReader reader(path);
  if (!T::JsonFields().Read(*json, obj, reader, filter)) {
    Debug::LogError(reader.Error()->Text());
    return false;
  }
  return true;
}

}  // namespace engine
