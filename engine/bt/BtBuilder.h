#pragma once
// Reads one task's fields from its node in the tree file and checks them: a literal must
// have the field's kind; a binding must name a variable the tree declares (or a global)
// of the field's type. Every problem is recorded as "file: node path: text" and the tree
// that has one is refused.

#include <functional>
#include <string>
#include <vector>

#include "engine/bt/BtTask.h"
#include "engine/json/Json.h"

namespace engine {

class BtBuilder {
 public:
  BtBuilder(std::string file, const BtTypes& types, Blackboard& variables, Blackboard* globals)
      : _file(std::move(file)), _types(types), _variables(variables), _globals(globals) {}

  void Field(const std::string& name, BtField<float>& field) { Typed(name, "float", BtKind::Float, field); }
  void Field(const std::string& name, BtField<int>& field) { Typed(name, "int", BtKind::Int, field); }
  void Field(const std::string& name, BtField<bool>& field) { Typed(name, "bool", BtKind::Bool, field); }
  void Field(const std::string& name, BtField<std::string>& field) { Typed(name, "string", BtKind::String, field); }
  void Field(const std::string& name, BtField<Vector2>& field) { Typed(name, "Vector2", BtKind::Vector2, field); }
  // A field of a program's own text-held type (a key naming content, such as a skill model):
  // a text literal, or a binding to a variable declared with that type.
  void Field(const std::string& name, const std::string& type, BtField<std::string>& field) {
    Typed(name, type.c_str(), BtKind::String, field);
  }
  // An enumeration field (held as int); a literal is the value's number or its name in `names`.
  void EnumField(const std::string& name, const std::string& type, BtField<int>& field,
                 const std::vector<std::string>& names = {});
  // A list of enumeration values (literals only).
  void EnumList(const std::string& name, const std::vector<std::string>& names, std::vector<int>& out);
  template <class T>
  void ObjectField(const std::string& name, const std::string& type, BtObjectField<T>& field) {
    if (BtEntry* e = BindingOnly(name, type)) field.Bind(e);
  }
  // A binding of any type (the task checks the entry's type itself); null when the member is
  // absent, an error when it is not a binding.
  BtEntry* AnyBinding(const std::string& name);
  // A reference to another task of the tree by id (resolved after the whole tree is read).
  template <class T>
  void TaskRef(const std::string& name, BtTaskRef<T>& ref) {
    const Json* v = Member(name);
    if (!v) return;
    if (!v->is_string()) return Error("field \"" + name + "\" expects a task id");
    _refs.push_back({v->get<std::string>(), [&ref](BtTask* t) { ref.Resolve(t); }, _path + "." + name});
  }

  // Used by the tree loader.
  void Begin(const Json* node, std::string path) {
    _node = node;
    _path = std::move(path);
  }
  void Error(const std::string& text) { _errors.push_back(_file + ": " + _path + ": " + text); }
  const std::vector<std::string>& Errors() const { return _errors; }
  void ResolveRefs(const std::vector<BtTask*>& tasks);
  const std::string& Path() const { return _path; }
  static void Stamp(BtTask& task, const BtTask::Names* names, BehaviourTree* tree) {
    task._names = names;
    task._tree = tree;
  }

 private:
  struct PendingRef {
    std::string id;
    std::function<void(BtTask*)> resolve;
    std::string path;
  };
  const Json* Member(const std::string& name) const;
  // The entry a binding member names, checked against the type; null (and an error when the
  // member is a binding of the wrong kind) otherwise.
  BtEntry* Binding(const Json& value, const std::string& field, const std::string& type, BtKind kind);
  BtEntry* BindingOnly(const std::string& name, const std::string& type);
  template <class T>
  void Typed(const std::string& name, const char* type, BtKind kind, BtField<T>& field);

  std::string _file;
  const BtTypes& _types;
  Blackboard& _variables;
  Blackboard* _globals;
  const Json* _node = nullptr;
  std::string _path;
  std::vector<std::string> _errors;
  std::vector<PendingRef> _refs;
};

}  // namespace engine
