#pragma once
// Typed variables of a behaviour tree (and the globals every tree of a run shares).
//
// - A variable has a name, a declared type name and a storage kind. The built-in types are
//   "float", "int", "bool", "string" and "Vector2"; a program adds its own: object types
//   (stored as a weak handle, empty once the object is destroyed), enumerations (stored as
//   int) and content references (stored as the text that names the content, such as a
//   skill model's name) through BtTypes::Register. A field bound to a variable of a program
//   type accepts only that type, not another of the same storage.
// - Set(name, value): a name the board does not declare is ignored; a declared name given
//   a value of another kind is logged as an error and ignored. An int given to a float
//   variable is not converted (exact kinds, as the trees declare them).
// - Entries never move once declared, so tasks keep a pointer to the entry they are bound to;
//   a board's entries sit side by side in declaration order.

#include <deque>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class BtKind { Float, Int, Bool, String, Vector2, Object, Enum };

using BtValue = std::variant<std::monostate, float, int, bool, std::string, Vector2, Ref<Object>>;

// The storage kind a value holds (Object for a handle; Enum values are held as int).
BtKind BtKindOf(const BtValue& value, bool* empty = nullptr);
// The empty value of a kind (0, false, "", zero vector, empty handle).
BtValue BtDefault(BtKind kind);

// The variable types trees may declare: the built-in ones plus those a program registers.
class BtTypes {
 public:
  BtTypes();
  void Register(const std::string& name, BtKind kind);
  // False when the type is unknown.
  bool Find(const std::string& name, BtKind* kind) const;

 private:
  std::vector<std::pair<std::string, BtKind>> _types;
};

// The value first: it is what a tick reads.
struct BtEntry {
  BtValue value;
  BtKind kind = BtKind::Float;
  std::string name;
  std::string type;
};

// The kinds of value a variable holds as itself (not through an empty BtValue).
template <class T>
concept BtStored = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, bool> ||
                   std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> || std::is_same_v<T, Ref<Object>>;

class Blackboard {
 public:
  // Declares a variable (or answers the one already declared with that name).
  BtEntry* Declare(const std::string& name, const std::string& type, BtKind kind);
  BtEntry* Find(const std::string& name);
  const BtEntry* Find(const std::string& name) const;
  // See the rules above; true when the value was stored.
  bool Set(const std::string& name, const BtValue& value);
  // The same for an entry found before (nullptr: an undeclared name), so code that sets a
  // variable every step looks its name up once.
  bool Set(BtEntry* entry, const BtValue& value);
  // The same for a value of a stored kind, without making a BtValue when the entry already
  // holds that kind (the case of every step's writes).
  template <BtStored T>
  bool Set(BtEntry* entry, const T& value) {
    if (!entry) return false;
    T* held = std::get_if<T>(&entry->value);
    if (!held || StorageOf(entry->kind) != KindOf<T>()) return Set(entry, BtValue(value));
    if (!(*held == value)) *held = value;  // the same value again copies nothing
    return true;
  }
  const std::deque<BtEntry>& Entries() const { return _entries; }

 private:
  static constexpr BtKind StorageOf(BtKind kind) { return kind == BtKind::Enum ? BtKind::Int : kind; }
  template <class T>
  static constexpr BtKind KindOf() {
    if constexpr (std::is_same_v<T, float>) return BtKind::Float;
    if constexpr (std::is_same_v<T, int>) return BtKind::Int;
    if constexpr (std::is_same_v<T, bool>) return BtKind::Bool;
    if constexpr (std::is_same_v<T, std::string>) return BtKind::String;
    if constexpr (std::is_same_v<T, Vector2>) return BtKind::Vector2;
    return BtKind::Object;
  }
  std::deque<BtEntry> _entries;
};

}  // namespace engine
