#pragma once
// A named value that the nodes of a node graph share, and that the program running the graph
// reads and writes by name.
//
// - Name: the name a graph file and GetVariable use (exact text).
// - GetValue / SetValue work on an untyped value (std::any); SetValue refuses a value of
//   another type with a logged type error and writes nothing (true when written).
// - Reset: the variable's own value back to its type's default; a binding stays.
// - ToString: the text form of the current value.
// - Clone: a new unbound variable with the same name, type and own value (a graph copied for
//   another user never shares a value or a binding with the original).
// The typed variables are GenericSharedVariable<T> (GenericSharedVariable.h).

#include <any>
#include <memory>
#include <string>

namespace engine {

class SharedVariable {
 public:
  virtual ~SharedVariable() = default;

  const std::string& Name() const { return _name; }
  void Name(std::string name) { _name = std::move(name); }

  virtual std::any GetValue() const = 0;
  virtual void Reset() = 0;
  virtual bool SetValue(const std::any& value) = 0;
  virtual std::string ToString() const = 0;
  // The type's name as graph files write it ("float").
  virtual const char* TypeName() const = 0;
  virtual std::unique_ptr<SharedVariable> Clone() const = 0;

 private:
  std::string _name;
};

}  // namespace engine
