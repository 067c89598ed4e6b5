#pragma once
// The name of one integer resource in a store ("softCoins", "Play", "rank").
// Two identifiers are equal when their texts are equal (byte by byte); the hash is the
// text's hash and the text form is the text itself.

#include <cstddef>
#include <functional>
#include <string>

namespace game {

struct ResourceId {
  std::string Id;

  ResourceId() = default;
  explicit ResourceId(std::string id) : Id(std::move(id)) {}

  bool operator==(const ResourceId& other) const = default;
  const std::string& ToString() const { return Id; }
};

}  // namespace game

template <>
struct std::hash<game::ResourceId> {
  std::size_t operator()(const game::ResourceId& id) const noexcept { return std::hash<std::string>{}(id.Id); }
};
