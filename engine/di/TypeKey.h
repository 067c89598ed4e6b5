#pragma once
// Identity of a type for the container's lookups (the address of a per-type constant, so
// no registry is needed), and a readable type name for its messages.

#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

using TypeKey = const void*;

namespace detail {
template <class T>
struct TypeTag {
  static constexpr char tag = 0;
};
// "game::Foo" rather than the compiler's mangled form.
std::string DemangleTypeName(const char* mangled);
}  // namespace detail

template <class T>
TypeKey TypeKeyOf() {
  return &detail::TypeTag<std::remove_cv_t<T>>::tag;
}

template <class T>
std::string TypeNameOf() {
  return detail::DemangleTypeName(typeid(T).name());
}

}  // namespace engine
