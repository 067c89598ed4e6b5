/*
 * Stores typed variables and checks writes against their kinds. Declare gives a new entry the
 * empty value of its kind, and Set then takes only a value whose held alternative matches that
 * kind. BtTypes is the separate table from type names to kinds.
 */
#include "engine/bt/Blackboard.h"

#include "engine/core/Debug.h"

namespace engine {

BtKind BtKindOf(const BtValue& value, bool* empty) {
  if (empty) *empty = false;
  // The indices follow the order of the alternatives in BtValue, so reordering that variant means
  // changing these cases.
  switch (value.index()) {
    case 1: return BtKind::Float;
    case 2: return BtKind::Int;
    case 3: return BtKind::Bool;
    case 4: return BtKind::String;
    case 5: return BtKind::Vector2;
    case 6: return BtKind::Object;
    default:
      if (empty) *empty = true;
      // Float is only a filler here; a caller must pass empty to tell this from a real float.
      return BtKind::Float;
  }
}

BtValue BtDefault(BtKind kind) {
  switch (kind) {
    case BtKind::Float: return 0.0f;
    case BtKind::Int:
    case BtKind::Enum: return 0;
    case BtKind::Bool: return false;
    case BtKind::String: return std::string();
    case BtKind::Vector2: return Vector2();
    case BtKind::Object: return Ref<Object>();
  }
  return {};
}

BtTypes::BtTypes()
    : _types{{"float", BtKind::Float},
             {"int", BtKind::Int},
             {"bool", BtKind::Bool},
             {"string", BtKind::String},
             {"Vector2", BtKind::Vector2}} {}

void BtTypes::Register(const std::string& name, BtKind kind) {
  for (auto& t : _types)
    if (t.first == name) {
      // Registering a known name again replaces its kind, built-in names included.
      t.second = kind;
      return;
    }
  _types.emplace_back(name, kind);
}

bool BtTypes::Find(const std::string& name, BtKind* kind) const {
  for (const auto& t : _types)
    if (t.first == name) {
      if (kind) *kind = t.second;
      return true;
    }
  return false;
}

BtEntry* Blackboard::Declare(const std::string& name, const std::string& type, BtKind kind) {
  // An existing entry comes back with its own type and kind untouched, so the caller must compare
  // the type, as BtBuilder::Binding does.
  if (BtEntry* e = Find(name)) return e;
  BtEntry& entry = _entries.emplace_back();
  entry.name = name;
  entry.type = type;
  entry.kind = kind;
  entry.value = BtDefault(kind);
  return &entry;
}

BtEntry* Blackboard::Find(const std::string& name) {
  for (BtEntry& e : _entries)
    if (e.name == name) return &e;
  return nullptr;
}

const BtEntry* Blackboard::Find(const std::string& name) const {
  for (const BtEntry& e : _entries)
    if (e.name == name) return &e;
  return nullptr;
}

bool Blackboard::Set(const std::string& name, const BtValue& value) { return Set(Find(name), value); }

bool Blackboard::Set(BtEntry* e, const BtValue& value) {
  if (!e) return false;
  const BtKind storage = StorageOf(e->kind);
  bool empty = false;
  const BtKind given = BtKindOf(value, &empty);
  // An Enum entry is compared as Int, so an int 2 is accepted for it but refused for a Float
  // entry.
  if (empty || given != storage) {
    Debug::LogError("Blackboard: variable \"" + e->name + "\" of type " + e->type + " given a value of another type");
    return false;
  }
  if (e->value != value) e->value = value;  // the same value again copies nothing (a handle's count)
  return true;
}

}  // namespace engine
