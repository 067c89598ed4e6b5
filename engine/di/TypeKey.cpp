/*
 * Makes type names readable, keeping the mangled form when demangling fails.
 */
#include "engine/di/TypeKey.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine::detail {

std::string DemangleTypeName(const char* mangled) {
  int status = 0;
  char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = (status == 0 && readable) ? readable : mangled;
  // __cxa_demangle allocates this buffer with malloc; freeing null is harmless.
  std::free(readable);
  return out;
}

}  // namespace engine::detail
