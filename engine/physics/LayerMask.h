#pragma once
// A set of physics layers as bits (bit n = layer n), and the layer names of the current
// engine's physics world (built-in names when no engine is current).
//
// - NameToLayer: -1 for an unknown name. LayerToName: "" for an unnamed layer.
// - GetMask: the bits of the named layers; unknown names add nothing.
// - A LayerMask converts to and from its int, so masks and ints mix freely.

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LayerMask {
  int value = 0;

  constexpr LayerMask() = default;
  constexpr LayerMask(int bits) : value(bits) {}  // NOLINT: implicit by design
  constexpr operator int() const { return value; }  // NOLINT: implicit by design

  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) >> layer & 1u) != 0; }

  static int NameToLayer(std::string_view name);
  // The current layer names' stamp (PhysicsLayers::NamesStamp).
  static std::uint64_t NamesStamp();
  static std::string LayerToName(int layer);
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(const std::vector<std::string>& names);
  template <class... Names>
    requires(sizeof...(Names) > 0 && (std::is_convertible_v<const Names&, std::string_view> && ...))
  static int GetMask(const Names&... names) {
    return GetMask({std::string_view(names)...});
  }
};

}  // namespace engine
