#pragma once
// The configuration list and lookups in it by exact type.
//
// - Load<T>(): the object of the first entry, in list order, whose object's exact run-time type
//   is T (a subclass of T does not match); null when none does.
// - Load<T>(name): the first entry whose object's exact type is T and whose name is `name`.
// - Save(obj, name): removes the first entry that Load<T>(name) would find, then appends
//   (name, obj) at the end.
// An entry without an object never matches.

#include <string>
#include <typeinfo>

#include "game/foundation/config/ConfigEntry.h"

namespace game {

class ISaveLoadConfigService {
 public:
  virtual ~ISaveLoadConfigService() = default;

  virtual const ConfigList& Configs() const = 0;

  template <class T>
  T* Load() const {
    return static_cast<T*>(Find(typeid(T), nullptr));
  }
  template <class T>
  T* Load(const std::string& name) const {
    return static_cast<T*>(Find(typeid(T), &name));
  }
  template <class T>
  void Save(T& obj, const std::string& name) {
    Save(ConfigEntry::Of(name, obj));
  }

  // The object of the first entry of exactly this type (and this name, when given).
  virtual void* Find(const std::type_info& type, const std::string* name) const = 0;
  virtual void Save(ConfigEntry entry) = 0;
};

}  // namespace game
