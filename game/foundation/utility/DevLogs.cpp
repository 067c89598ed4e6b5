/*
 * Builds the error for an unset field, taking the class name from run-time type information unless
 * the caller supplies one.
 */
#include "game/foundation/utility/DevLogs.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/scene/GameObject.h"

namespace game {

namespace {

// "game::PoolsManager" -> "PoolsManager"; template arguments keep their namespaces.
std::string ShortTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so the pointer releases it with std::free.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
  std::size_t end = name.find('<');
  // The search goes backwards from the first '<', so "game::Pool<game::Item>" becomes
  // "Pool<game::Item>". Without a '<', end is npos and the whole name is searched.
  std::size_t colon = name.rfind("::", end);
  if (colon != std::string::npos) name.erase(0, colon + 2);
  return name;
}

}  // namespace

void DevLogs::DebugErrorEmpty(const engine::Component* component, const std::string& name) {
  // The null test must come before typeid, which throws on a dereferenced null pointer.
  DebugErrorEmpty(component, name, component ? ShortTypeName(typeid(*component)) : std::string("Component"));
}

void DevLogs::DebugErrorEmpty(const engine::Component* component, const std::string& name,
                              const std::string& className) {
  std::string objectName = component ? component->gameObject().name() : std::string("no object");
  engine::Debug::LogError(className + ": the field \"" + name + "\" is not set on \"" + objectName + "\"");
}

}  // namespace game
