#pragma once
// One (name, object) pair of the configuration list: a settings object, its field name and
// its exact run-time type. The object is not owned (it is a field of ConfigData, or a test's).

#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "game/foundation/config/ITunableSettings.h"

namespace game {

struct ConfigEntry {
  std::string name;
  std::type_index type = std::type_index(typeid(void));  // the object's exact run-time type
  void* object = nullptr;                                // the most-derived object; null matches nothing
  ITunableSettings* tunable = nullptr;                   // set when the object has the tunable interface
  bool remote = false;                                   // remote configuration may change it

  template <class T>
  static ConfigEntry Of(std::string name, T& obj, bool remote = false) {
    ConfigEntry e;
    e.name = std::move(name);
    e.type = std::type_index(typeid(obj));
    if constexpr (std::is_polymorphic_v<T>) {
      e.object = dynamic_cast<void*>(&obj);
    } else {
      e.object = &obj;
    }
    if constexpr (std::is_base_of_v<ITunableSettings, T>) e.tunable = &obj;
    e.remote = remote;
    return e;
  }

  // Whether this entry holds an object whose exact type is `t`.
  bool Holds(const std::type_info& t) const { return object && type == std::type_index(t); }
};

using ConfigList = std::vector<ConfigEntry>;

}  // namespace game
