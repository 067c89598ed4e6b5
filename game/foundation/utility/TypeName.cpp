/*
 * Turns a type_info into readable text with the C++ ABI demangler, falling back to the raw name
 * when that fails.
 */
#include "game/foundation/utility/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace game {

std::string FullTypeName(const std::type_info& type) {
  int status = 0;
  // The demangler returns a malloc'd buffer, so it must be released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ClassName(const std::type_info& type) {
  const std::string full = FullTypeName(type);
  const std::size_t colon = full.rfind("::");
  return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace game
