#pragma once
// The 32 physics layers by name and the collision matrix (which layer pairs interact).
//
// - Built in: "Default" is layer 0 and "Ignore Raycast" layer 2; every other layer starts
//   unnamed and every pair starts colliding.
// - Content (content/physics/layers.json) names the layers and lists the pairs that pass
//   through each other:
//     { "layers": [ { "index": 8, "name": "WeaponBody" }, ... ],
//       "ignoredPairs": [ [ "OutOfStage", "stage" ], ... ] }
//   Loading is all or nothing: on any problem one error names the file, the JSON path and
//   what was expected, and the current tables are kept.
// - The matrix is symmetric; a layer outside 0..31 never collides and has no name.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/json/Json.h"

namespace engine {

class PhysicsLayers {
 public:
  static constexpr int kCount = 32;
  static constexpr int kDefaultLayer = 0;
  static constexpr int kIgnoreRaycastLayer = 2;

  PhysicsLayers();

  // -1 when no layer has this exact name.
  int NameToLayer(std::string_view name) const;
  // "" for an unnamed or out-of-range layer.
  const std::string& LayerToName(int layer) const;

  bool Collides(int a, int b) const;
  void SetCollides(int a, int b, bool collides);
  // Bit j set when `layer` collides with layer j.
  std::uint32_t CollisionMask(int layer) const;

  // A number of this table's names, different in every table and after every load: a
  // caller that kept an answer of NameToLayer (a miss too) asks again only when it changes.
  std::uint64_t NamesStamp() const { return _namesStamp; }

  bool LoadFromFile(const std::string& path);
  // `file` names the source in error messages.
  bool LoadFromJson(const Json& json, const std::string& file);

 private:
  std::array<std::string, kCount> _names;
  std::array<std::uint32_t, kCount> _collides;
  std::uint64_t _namesStamp;
};

}  // namespace engine
