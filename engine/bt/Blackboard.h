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
// - Entries never move once declared, so tasks keep a pointer to the entry they are bound to.

#include <memory>
#include <string>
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

struct BtEntry {
  std::string name;
  std::string type;
  BtKind kind = BtKind::Float;
  BtValue value;
};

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
  const std::vector<std::unique_ptr<BtEntry>>& Entries() const { return _entries; }

 private:
  std::vector<std::unique_ptr<BtEntry>> _entries;
};

}  // namespace engine
