/*
 * Turns the members of a task's JSON node into literal values or variable bindings, recording
 * problems instead of stopping at the first. Begin selects the node and the path used in messages;
 * the field calls then look up their members and send bindings and literals through separate
 * checks. References between tasks are only queued meanwhile, so ResolveRefs must run once the
 * whole tree is read.
 */
#include "engine/bt/BtBuilder.h"

namespace engine {

namespace {
bool IsBinding(const Json& v) { return v.is_object() && (v.contains("var") || v.contains("global")); }
}  // namespace

const Json* BtBuilder::Member(const std::string& name) const {
  if (!_node || !_node->is_object()) return nullptr;
  auto it = _node->find(name);
  // An explicit null counts as an absent member: the field is left as it was and no error is
  // recorded.
  return it == _node->end() || it->is_null() ? nullptr : &*it;
}

// The declared type name decides a match, not the storage kind, which serves only to declare a
// global. A null result always comes with a recorded error.
BtEntry* BtBuilder::Binding(const Json& v, const std::string& field, const std::string& type, BtKind kind) {
  const bool global = v.contains("global");
  const Json& nameJson = global ? v["global"] : v["var"];
  if (!nameJson.is_string()) {
    Error("field \"" + field + "\" binds to a variable without a name");
    return nullptr;
  }
  const std::string name = nameJson.get<std::string>();
  if (global) {
    if (!_globals) {
      Error("field \"" + field + "\" binds to global \"" + name + "\" but the tree has no globals");
      return nullptr;
    }
    // The first binding to a global declares it and a later one gets the same entry back, so a
    // global first bound as "float" fails the check below when bound as "int".
    BtEntry* e = _globals->Declare(name, type, kind);
    if (e->type != type) {
      Error("field \"" + field + "\" expects " + type + ", global \"" + name + "\" is " + e->type);
      return nullptr;
    }
    return e;
  }
  BtEntry* e = _variables.Find(name);
  if (!e) {
    Error("field \"" + field + "\" binds to undeclared variable \"" + name + "\"");
    return nullptr;
  }
  if (e->type != type) {
    Error("field \"" + field + "\" expects " + type + ", variable \"" + name + "\" is " + e->type);
    return nullptr;
  }
  e->bound = true;
  return e;
}

BtEntry* BtBuilder::BindingOnly(const std::string& name, const std::string& type) {
  const Json* v = Member(name);
  if (!v) return nullptr;
  if (!IsBinding(*v)) {
    Error("field \"" + name + "\" of type " + type + " must bind to a variable");
    return nullptr;
  }
  // Object stands when the type is not registered. A tree variable is matched by type name alone,
  // so the kind matters only for a global.
  BtKind kind = BtKind::Object;
  _types.Find(type, &kind);
  return Binding(*v, name, type, kind);
}

BtEntry* BtBuilder::AnyBinding(const std::string& name) {
  const Json* v = Member(name);
  if (!v) return nullptr;
  if (!IsBinding(*v)) {
    Error("field \"" + name + "\" must bind to a variable");
    return nullptr;
  }
  const bool global = v->contains("global");
  const Json& n = global ? (*v)["global"] : (*v)["var"];
  // A global is looked up rather than declared, because this member states no type to declare it
  // with.
  BtEntry* e = n.is_string() ? (global ? (_globals ? _globals->Find(n.get<std::string>()) : nullptr)
                                       : _variables.Find(n.get<std::string>()))
                             : nullptr;
  if (!e)
    Error("field \"" + name + "\" binds to an undeclared variable");
  else
    e->bound = true;
  return e;
}

template <class T>
void BtBuilder::Typed(const std::string& name, const char* type, BtKind kind, BtField<T>& field) {
  const Json* v = Member(name);
  if (!v) return;
  if (IsBinding(*v)) {
    if (BtEntry* e = Binding(*v, name, type, kind)) field.Bind(e);
    return;
  }
  bool ok = false;
  if constexpr (std::is_same_v<T, float>) {
    // Any number will do for a float, so 2 is accepted as 2.0, while the int branch below takes
    // only an integer.
    ok = v->is_number();
    if (ok) field.Literal(v->get<float>());
  } else if constexpr (std::is_same_v<T, int>) {
    ok = v->is_number_integer();
    if (ok) field.Literal(v->get<int>());
  } else if constexpr (std::is_same_v<T, bool>) {
    ok = v->is_boolean();
    if (ok) field.Literal(v->get<bool>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    ok = v->is_string();
    if (ok) field.Literal(v->get<std::string>());
  } else if constexpr (std::is_same_v<T, Vector2>) {
    ok = v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number();
    if (ok) field.Literal(Vector2((*v)[0].get<float>(), (*v)[1].get<float>()));
  }
  if (!ok) Error("field \"" + name + "\" expects a " + type + " literal or a binding");
}

void BtBuilder::EnumField(const std::string& name, const std::string& type, BtField<int>& field,
                          const std::vector<std::string>& names) {
  const Json* v = Member(name);
  if (!v) return;
  if (IsBinding(*v)) {
    if (BtEntry* e = Binding(*v, name, type, BtKind::Enum)) field.Bind(e);
    return;
  }
  if (v->is_number_integer()) return field.Literal(v->get<int>());
  // With names {"idle", "walk"}, the text "walk" is stored as 1; a number was already stored as
  // given, without consulting names.
  if (v->is_string())
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == v->get<std::string>()) return field.Literal(static_cast<int>(i));
  Error("field \"" + name + "\" expects a value of " + type);
}

void BtBuilder::EnumList(const std::string& name, const std::vector<std::string>& names, std::vector<int>& out) {
  const Json* v = Member(name);
  if (!v) return;
  if (!v->is_array()) return Error("field \"" + name + "\" expects a list");
  for (const Json& item : *v) {
    bool found = false;
    if (item.is_number_integer()) {
      out.push_back(item.get<int>());
      found = true;
    } else if (item.is_string()) {
      for (size_t i = 0; i < names.size() && !found; ++i)
        if (names[i] == item.get<std::string>()) {
          out.push_back(static_cast<int>(i));
          found = true;
        }
    }
    // An unknown item is reported and left out while the rest are still read, so one pass reports
    // each of them.
    if (!found) Error("field \"" + name + "\" holds an unknown value " + item.dump());
  }
}

// Each queued closure holds a reference to a field inside a task, so the tasks must still be at
// the same addresses here.
void BtBuilder::ResolveRefs(const std::vector<BtTask*>& tasks) {
  for (const PendingRef& ref : _refs) {
    BtTask* found = nullptr;
    for (BtTask* t : tasks)
      if (t->Id() == ref.id) found = t;
    if (!found) {
      // Written without Error(), whose prefix would be the path of the node begun last, not of the
      // one holding the reference.
      _errors.push_back(_file + ": " + ref.path + ": no task with id \"" + ref.id + "\"");
      continue;
    }
    ref.resolve(found);
  }
}

}  // namespace engine

namespace engine {
// Typed is defined in this file but called from the inline Field overloads in the header, so each
// value type needs an instantiation here.
template void BtBuilder::Typed<float>(const std::string&, const char*, BtKind, BtField<float>&);
template void BtBuilder::Typed<int>(const std::string&, const char*, BtKind, BtField<int>&);
template void BtBuilder::Typed<bool>(const std::string&, const char*, BtKind, BtField<bool>&);
template void BtBuilder::Typed<std::string>(const std::string&, const char*, BtKind, BtField<std::string>&);
template void BtBuilder::Typed<Vector2>(const std::string&, const char*, BtKind, BtField<Vector2>&);
}  // namespace engine
