#pragma once
// Lookups of settings objects by exact type, or by exact type and ConfigData field name.
// The object itself is returned, never a copy, so a change made by remote configuration is
// seen by every later lookup. A lookup that finds nothing logs an error naming the type (and
// the name) and returns null; callers that need the record fall back to a default-constructed
// one (ConfigData::GetOrDefault does that).

#include <string>
#include <typeinfo>

namespace game {

class IConfigProviderService {
 public:
  virtual ~IConfigProviderService() = default;

  template <class T>
  T* Get() {
    return static_cast<T*>(Find(typeid(T), nullptr));
  }
  template <class T>
  T* Get(const std::string& name) {
    return static_cast<T*>(Find(typeid(T), &name));
  }

  virtual void* Find(const std::type_info& type, const std::string* name) = 0;
};

}  // namespace game
