#pragma once
// One node of a behaviour tree: a composite, a decorator, a condition or an action.
//
// Contract of every node (BehaviourTree drives it through Execute and Halt):
// - Execute(): a node that is not Running first gets OnStart(); then OnUpdate() gives the
//   status; a node that ends (Success or Failure) gets OnEnd(). Status() reports the last
//   status (Inactive before the first run and after a halt).
// - Halt(): a Running node gets OnEnd() (its children are halted first) and reads Inactive.
// - OnReset(): restores the node's fields to the values they were built with; the tree calls
//   it on every node when it restarts.
// Fields are literals or bindings to a tree variable ({"var": name}) or a global
// ({"global": name}); reading a bound field reads the variable, writing it writes the variable.

#include <memory>
#include <string>
#include <vector>

#include "engine/bt/Blackboard.h"

namespace engine {

enum class BtStatus { Inactive = 0, Failure = 1, Success = 2, Running = 3 };

const char* BtStatusName(BtStatus status);

class BehaviourTree;
class BtBuilder;

class BtTask {
 public:
  virtual ~BtTask() = default;

  BtStatus Execute();
  void Halt();
  BtStatus Status() const { return _status; }

  virtual void OnStart() {}
  virtual BtStatus OnUpdate() = 0;
  virtual void OnEnd() {}
  virtual void OnReset() {}
  // Declares the task's fields to the builder (which reads them from the tree file).
  virtual void Bind(BtBuilder& builder) {}
  // How many children the task takes: -1 any, 0 none (a leaf), 1 a decorator.
  virtual int ChildCount() const { return 0; }

  // The task's type name, its id in the tree file (may be empty) and its children.
  const std::string& TypeName() const { return _typeName; }
  const std::string& Id() const { return _id; }
  std::vector<std::unique_ptr<BtTask>>& Children() { return _children; }
  BehaviourTree* Tree() const { return _tree; }

 protected:
  std::vector<std::unique_ptr<BtTask>> _children;

 private:
  friend class BtBuilder;
  std::string _typeName;
  std::string _id;
  BehaviourTree* _tree = nullptr;
  BtStatus _status = BtStatus::Inactive;
};

// A task field: a literal or a binding to a variable entry.
template <class T>
class BtField {
 public:
  BtField() = default;
  explicit BtField(T literal) : _literal(literal), _initial(literal) {}

  T Get() const { return Value(); }
  // The same without a copy; valid until the field or its entry is next set.
  const T& Value() const {
    if (!_entry) return _literal;
    if (const T* v = std::get_if<T>(&_entry->value)) return *v;
    return _none;
  }
  void Set(const T& value) {
    if (_entry)
      _entry->value = value;
    else
      _literal = value;
  }
  bool IsBound() const { return _entry != nullptr; }
  void Reset() { _literal = _initial; }

  // Used by the builder.
  void Bind(BtEntry* entry) { _entry = entry; }
  void Literal(const T& value) { _literal = _initial = value; }

 private:
  T _literal{};
  T _initial{};
  T _none{};  // what an entry of another kind reads as
  BtEntry* _entry = nullptr;
};

// A field of an object type (held as a weak handle) read as T.
template <class T>
class BtObjectField {
 public:
  T* Get() const {
    if (!_entry) return nullptr;
    if (const auto* r = std::get_if<Ref<Object>>(&_entry->value)) return dynamic_cast<T*>(r->Get());
    return nullptr;
  }
  void Set(T* value) {
    if (_entry) _entry->value = Ref<Object>(value);
  }
  void Bind(BtEntry* entry) { _entry = entry; }

 private:
  BtEntry* _entry = nullptr;
};

// A reference to another task of the same tree by its id, resolved once the tree is built.
template <class T>
class BtTaskRef {
 public:
  T* Get() const { return _task; }
  void Resolve(BtTask* task) { _task = dynamic_cast<T*>(task); }

 private:
  T* _task = nullptr;
};

}  // namespace engine
