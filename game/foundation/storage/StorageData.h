#pragma once
// A typed saved value: a key, a default and whether it saves on every assignment. The kinds
// (BoolStorageData, DateTimeStorageData, IntStorageData, FloatStorageData, StringStorageData)
// give the stored form; this base gives the reading, writing and listener rules.
//
// - Value() loads once (Init) and then returns the last registered getter's result, or the
//   value held in memory. Nothing reloads from the preferences after the first load.
// - Value(v) loads once if needed, keeps v, calls every setter with it, then every change
//   listener, then Save() when autoSave is set. There is no equality test: assigning the same
//   value again notifies and saves again.
// - RegisterSetValueCallback adds the listener and then calls ALL registered listeners at
//   once; RegisterSetter adds the setter and then calls ALL registered setters with the current
//   Value(). RegisterGetter: with several registered, a read returns the last one's result.
// - Each Register returns a token that unregisters it; the member-function forms unregister by
//   the same (object, method).
// Main thread only.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace game {

template <class T>
class StorageData {
 public:
  using GetterDelegate = std::function<T()>;
  using SetterDelegate = std::function<void(const T&)>;
  using SetsListenerDelegate = std::function<void()>;
  using Token = engine::EventToken;

  virtual ~StorageData() = default;
  StorageData(const StorageData&) = delete;
  StorageData& operator=(const StorageData&) = delete;

  T Value() {
    if (!inited) Init();
    if (!getter.empty()) return getter.back().function();
    return value;
  }

  void Value(T newValue) {
    if (!inited) Init();
    value = std::move(newValue);
    setter.Raise(value);
    setValue.Raise();
    if (autoSave) Save();
  }

  Token RegisterSetValueCallback(SetsListenerDelegate listener) {
    Token token = setValue.Add(std::move(listener));
    setValue.Raise();
    return token;
  }
  template <class O>
  Token RegisterSetValueCallback(O* object, void (O::*method)()) {
    Token token = setValue.Add(object, method);
    setValue.Raise();
    return token;
  }
  bool UnregisterSetValueCallback(Token token) { return setValue.Remove(token); }
  template <class O>
  bool UnregisterSetValueCallback(O* object, void (O::*method)()) {
    return setValue.Remove(object, method);
  }

  Token RegisterGetter(GetterDelegate function) {
    getter.push_back({++_nextGetterToken, std::move(function), {}});
    return _nextGetterToken;
  }
  template <class O>
  Token RegisterGetter(O* object, T (O::*method)()) {
    getter.push_back({++_nextGetterToken, [object, method]() { return (object->*method)(); },
                      engine::HandlerIdentity::Of(object, method)});
    return _nextGetterToken;
  }
  bool UnregisterGetter(Token token) {
    return RemoveLastGetter([token](const GetterEntry& e) { return e.token == token; });
  }
  template <class O>
  bool UnregisterGetter(O* object, T (O::*method)()) {
    auto identity = engine::HandlerIdentity::Of(object, method);
    return RemoveLastGetter([&identity](const GetterEntry& e) { return e.identity.Matches(identity); });
  }

  Token RegisterSetter(SetterDelegate function) {
    Token token = setter.Add(std::move(function));
    setter.Raise(Value());
    return token;
  }
  template <class O>
  Token RegisterSetter(O* object, void (O::*method)(const T&)) {
    Token token = setter.Add(object, method);
    setter.Raise(Value());
    return token;
  }
  bool UnregisterSetter(Token token) { return setter.Remove(token); }
  template <class O>
  bool UnregisterSetter(O* object, void (O::*method)(const T&)) {
    return setter.Remove(object, method);
  }

  // Loads the value; each kind first reads `value` from the preferences, then calls this.
  virtual void Init() { inited = true; }
  // Writes `value` in the kind's stored form under `datakey`.
  virtual void Save() = 0;

  const std::string& Key() const { return datakey; }
  const T& DefaultValue() const { return defaultValue; }
  bool AutoSave() const { return autoSave; }
  bool Inited() const { return inited; }

 protected:
  StorageData(std::string key, T defaultValue, bool autoSave)
      : defaultValue(std::move(defaultValue)), autoSave(autoSave), datakey(std::move(key)), value(this->defaultValue) {}

  struct GetterEntry {
    Token token;
    GetterDelegate function;
    engine::HandlerIdentity identity;
  };

  T defaultValue;
  bool autoSave;
  std::string datakey;
  bool inited = false;
  T value;
  std::vector<GetterEntry> getter;
  engine::Event<const T&> setter;
  engine::Event<> setValue;

 private:
  template <class Match>
  bool RemoveLastGetter(Match match) {
    for (std::size_t i = getter.size(); i-- > 0;) {
      if (match(getter[i])) {
        getter.erase(getter.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
      }
    }
    return false;
  }

  Token _nextGetterToken = 0;
};

}  // namespace game
