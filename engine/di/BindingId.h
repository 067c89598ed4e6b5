#pragma once
// The id a binding is made and resolved with. Empty means "no id": a lookup without an id
// finds only bindings made without one, and a lookup with an id only bindings with that id.
// Built from a string or from any enumeration value (an enum id reads "Type::number", so
// ids of two enumerations never collide).

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/di/TypeKey.h"

namespace engine {

class BindingId {
 public:
  BindingId() = default;
  BindingId(const char* text) : _text(text ? text : "") {}
  BindingId(std::string text) : _text(std::move(text)) {}
  BindingId(std::string_view text) : _text(text) {}
  template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
  BindingId(E value)
      : _text(TypeNameOf<E>() + "::" + std::to_string(static_cast<long long>(value))) {}

  const std::string& Text() const { return _text; }
  bool Empty() const { return _text.empty(); }
  friend bool operator==(const BindingId& a, const BindingId& b) { return a._text == b._text; }

 private:
  std::string _text;
};

}  // namespace engine
