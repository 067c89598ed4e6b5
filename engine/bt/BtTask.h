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
// A tree's nodes live in one block the tree owns (BtLibrary places them there in file order),
// so a tick walks neighbouring memory; a node's children are that tree's nodes.

#include <cstdint>
#include <span>
#include <string>

#include "engine/bt/Blackboard.h"

namespace engine {

enum class BtStatus : std::uint8_t { Inactive = 0, Failure = 1, Success = 2, Running = 3 };

const char* BtStatusName(BtStatus status);

class BehaviourTree;
class BtBuilder;
class BtLibrary;

class BtTask {
 public:
  virtual ~BtTask() = default;

  BtStatus Execute() {
    if (_status != BtStatus::Running) OnStart();
    _status = OnUpdate();
    if (_status != BtStatus::Running) OnEnd();
    return _status;
  }
  void Halt() {
    if (_status == BtStatus::Running) HaltRunning();
  }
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
  const std::string& TypeName() const;
  const std::string& Id() const;
  std::span<BtTask* const> Children() const { return _children; }
  BehaviourTree* Tree() const { return _tree; }

  // What a node was made as (kept apart from the fields a tick reads).
  struct Names {
    std::string typeName;
    std::string id;
  };

 protected:
  // Only the child a composite ran last can still be Running: ending it halts that one.
  std::span<BtTask*> _children;

 private:
  friend class BtBuilder;
  friend class BtLibrary;
  void HaltRunning();

  BtStatus _status = BtStatus::Inactive;
  BehaviourTree* _tree = nullptr;
  const Names* _names = nullptr;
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
    return kNone;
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
  static inline const T kNone{};  // what an entry of another kind reads as
  BtEntry* _entry = nullptr;
  T _literal{};
  T _initial{};
};

// A field of an object type (held as a weak handle) read as T. The cast is kept for the
// object it was made for: a live object owns its address, so the same live object casts the same.
template <class T>
class BtObjectField {
 public:
  T* Get() const {
    if (!_entry) return nullptr;
    const auto* r = std::get_if<Ref<Object>>(&_entry->value);
    Object* object = r ? r->Get() : nullptr;
    if (!object) return nullptr;
    if (_castOf.Get() != object) {
      _castOf = *r;
      _cast = dynamic_cast<T*>(object);
    }
    return _cast;
  }
  void Set(T* value) {
    if (_entry) _entry->value = Ref<Object>(value);
  }
  void Bind(BtEntry* entry) { _entry = entry; }

 private:
  BtEntry* _entry = nullptr;
  mutable Ref<Object> _castOf;
  mutable T* _cast = nullptr;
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
