#pragma once
// A shared variable of one value type T, with its own value or bound to a property of another
// object.
//
// - Value() reads the bound getter when there is one, else the own value; Value(v) calls the
//   bound setter when there is one, else stores v as the own value. A variable bound to a
//   read-only property therefore stores writes in its own value, which reading no longer shows.
// - SetValue(any): an any holding a T is written like Value(v); a reference type (AcceptsEmpty)
//   also takes an empty any or a nullptr as "none". Anything else: error
//   "Shared variable {name} expects {type}, got another type", nothing written.
// - Reset: the own value back to T{}; the binding stays.
// - InitializePropertyMapping(source, propertyName), in order: no source → error "Source is
//   null, can't create shared variable", nothing changes; an empty name → nothing changes,
//   silently; a name the source type's PropertyTable does not hold → error "Property is null",
//   nothing changes; a property of another value type → error naming it, nothing changes;
//   otherwise the getter (when readable) and the setter (when writable) it finds replace the
//   current ones. The source must outlive the variable (a graph is owned by the object whose
//   properties it binds).
// Properties are found through `PropertyTable<TSource>::Of()`, an explicit table of named
// getters and setters per source class (no reflection).

#include <any>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/graph/SharedVariable.h"

namespace engine {

// The named properties of TSource that graph variables may bind to. A program fills the table
// of each class it binds with Add, once; entries are found by exact name.
template <class TSource>
class PropertyTable {
 public:
  struct Property {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::any(const TSource&)> get;      // empty: write-only
    std::function<void(TSource&, const std::any&)> set;  // empty: read-only
  };

  template <class T>
  PropertyTable& Add(std::string name, std::function<T(const TSource&)> get,
                     std::function<void(TSource&, const T&)> set = {}) {
    Property p{std::move(name), typeid(T), {}, {}};
    if (get) p.get = [get](const TSource& s) { return std::any(get(s)); };
    if (set) p.set = [set](TSource& s, const std::any& v) { set(s, std::any_cast<const T&>(v)); };
    _properties.push_back(std::move(p));
    return *this;
  }
  const Property* Find(const std::string& name) const {
    for (const Property& p : _properties)
      if (p.name == name) return &p;
    return nullptr;
  }
  // The table of TSource; the program defines this specialisation's body (see the header comment).
  static const PropertyTable& Of();

 private:
  std::vector<Property> _properties;
};

template <class T>
class GenericSharedVariable : public SharedVariable {
 public:
  GenericSharedVariable() = default;
  explicit GenericSharedVariable(T value) : mValue(std::move(value)) {}

  T Value() const { return mGetter ? mGetter() : mValue; }
  void Value(const T& value) {
    if (mSetter)
      mSetter(value);
    else
      mValue = value;
  }
  bool IsBound() const { return static_cast<bool>(mGetter) || static_cast<bool>(mSetter); }

  std::any GetValue() const override { return std::any(Value()); }
  void Reset() override { mValue = T{}; }
  bool SetValue(const std::any& value) override {
    if (value.type() == typeid(T)) {
      Value(std::any_cast<const T&>(value));
      return true;
    }
    if (AcceptsEmpty() && (!value.has_value() || value.type() == typeid(std::nullptr_t))) {
      Value(T{});
      return true;
    }
    Debug::LogError("Shared variable " + Name() + " expects " + TypeName() + ", got another type");
    return false;
  }
  std::string ToString() const override { return Text(Value()); }

  template <class TSource>
  void InitializePropertyMapping(TSource* source, const std::string& propertyName) {
    if (!source) {
      Debug::LogError("Source is null, can't create shared variable");
      return;
    }
    if (propertyName.empty()) return;
    const auto* property = PropertyTable<TSource>::Of().Find(propertyName);
    if (!property) {
      Debug::LogError("Property is null");
      return;
    }
    if (property->type != typeid(T)) {
      Debug::LogError("Property " + propertyName + " is not of the variable's type " + TypeName());
      return;
    }
    if (property->get) {
      auto get = property->get;
      mGetter = [get, source] { return std::any_cast<T>(get(*source)); };
    }
    if (property->set) {
      auto set = property->set;
      mSetter = [set, source](const T& v) { set(*source, std::any(v)); };
    }
  }

 protected:
  // The text form of a value ("(null)" for none in reference types).
  virtual std::string Text(const T& value) const = 0;
  // Reference types take "none" (an empty any or a nullptr) in SetValue.
  virtual bool AcceptsEmpty() const { return false; }
  // A copy for Clone: same name and own value, no binding.
  template <class TDerived>
  std::unique_ptr<SharedVariable> CloneAs() const {
    auto copy = std::make_unique<TDerived>();
    copy->Name(Name());
    copy->mValue = mValue;
    return copy;
  }

  std::function<T()> mGetter;
  std::function<void(const T&)> mSetter;
  T mValue{};
};

// The two number variables every graph may declare: "int" and "float".
class IntSharedVariable : public GenericSharedVariable<int> {
 public:
  using GenericSharedVariable::GenericSharedVariable;
  static constexpr const char* Type = "int";
  const char* TypeName() const override { return Type; }
  std::unique_ptr<SharedVariable> Clone() const override { return CloneAs<IntSharedVariable>(); }

 protected:
  std::string Text(const int& value) const override { return std::to_string(value); }
};

class FloatSharedVariable : public GenericSharedVariable<float> {
 public:
  using GenericSharedVariable::GenericSharedVariable;
  static constexpr const char* Type = "float";
  const char* TypeName() const override { return Type; }
  std::unique_ptr<SharedVariable> Clone() const override { return CloneAs<FloatSharedVariable>(); }

 protected:
  std::string Text(const float& value) const override;
};

}  // namespace engine
