/*
 * Holds the layer names and a matrix of which layers collide, one 32-bit row per layer. The matrix
 * is symmetric: SetCollides and the loader write both rows of a pair, so Collides needs to read
 * just one. Loading fills local copies and replaces the members after the last check, so a bad
 * file leaves the table as it was. The names stamp is renewed at construction and on each
 * successful load.
 */
#include "engine/physics/PhysicsLayers.h"

#include <atomic>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// LayerToName returns a reference, so its empty answer needs an object that outlives the call.
const std::string kNoName;

// The counter is shared by all tables and atomic, so two calls never get the same number, even
// from different threads.
std::uint64_t NewNamesStamp() {
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1);
}

bool InRange(int layer) { return layer >= 0 && layer < PhysicsLayers::kCount; }

// Numbers and strings are quoted as written, other values by their kind. A null pointer stands for
// a missing member.
std::string Found(const Json* value) {
  if (value && (value->is_number() || value->is_string())) return value->dump();
  return JsonKindName(value);
}

struct LoadError {
  std::string text;
  // Returns false so that a check can record its error and fail in one return statement.
  bool Set(const std::string& file, const std::string& path, const std::string& expected, const Json* found) {
    text = file + ": " + path + ": expected " + expected + ", found " + Found(found);
    return false;
  }
};

const Json* Member(const Json& object, const char* name) {
  auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

PhysicsLayers::PhysicsLayers() : _namesStamp(NewNamesStamp()) {
  _names[kDefaultLayer] = "Default";
  _names[kIgnoreRaycastLayer] = "Ignore Raycast";
  _collides.fill(0xFFFFFFFFu);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so without this test an empty name would match the first of
  // them.
  if (name.empty()) return -1;
  for (int i = 0; i < kCount; ++i)
    if (_names[i] == name) return i;
  return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const { return InRange(layer) ? _names[layer] : kNoName; }

bool PhysicsLayers::Collides(int a, int b) const {
  // The range checks come first because shifting a 32-bit value by 32 or more, or by a negative
  // count, is undefined.
  return InRange(a) && InRange(b) && (_collides[a] >> b & 1u) != 0;
}

// For layers 1 and 3, bit 3 of row 1 and bit 1 of row 3 change together. The names stamp stays, as
// no name changes.
void PhysicsLayers::SetCollides(int a, int b, bool collides) {
  if (!InRange(a) || !InRange(b)) return;
  if (collides) {
    _collides[a] |= 1u << b;
    _collides[b] |= 1u << a;
  } else {
    _collides[a] &= ~(1u << b);
    _collides[b] &= ~(1u << a);
  }
}

std::uint32_t PhysicsLayers::CollisionMask(int layer) const { return InRange(layer) ? _collides[layer] : 0u; }

bool PhysicsLayers::LoadFromFile(const std::string& path) {
  std::string error;
  auto json = ReadJsonFile(path, &error);
  if (!json) {
    Debug::LogError("Physics layers not loaded, keeping the current ones: " + error);
    return false;
  }
  return LoadFromJson(*json, path);
}

bool PhysicsLayers::LoadFromJson(const Json& json, const std::string& file) {
  LoadError err;
  // A lambda lets each check leave early while the error is logged in one place below.
  auto read = [&]() -> bool {
    if (!json.is_object()) return err.Set(file, "$", "an object", &json);
    const Json* layers = Member(json, "layers");
    if (!layers || !layers->is_array()) return err.Set(file, "$.layers", "an array of layers", layers);
    std::array<std::string, kCount> names{};
    for (std::size_t i = 0; i < layers->size(); ++i) {
      const std::string at = "$.layers[" + std::to_string(i) + "]";
      const Json& entry = (*layers)[i];
      if (!entry.is_object()) return err.Set(file, at, "an object", &entry);
      const Json* index = Member(entry, "index");
      // Compared as long long before narrowing to int, so an index such as 4294967296 is refused
      // instead of wrapping to 0.
      if (!index || !index->is_number_integer() || index->get<long long>() < 0 || index->get<long long>() >= kCount)
        return err.Set(file, at + ".index", "an integer from 0 to 31", index);
      const Json* name = Member(entry, "name");
      if (!name || !name->is_string() || name->get<std::string>().empty())
        return err.Set(file, at + ".name", "a layer name", name);
      int layer = index->get<int>();
      const std::string text = name->get<std::string>();
      // An empty slot means not named yet, which holds because empty names were refused above.
      if (!names[layer].empty()) return err.Set(file, at + ".index", "a layer not named before", index);
      for (const std::string& other : names)
        if (other == text) return err.Set(file, at + ".name", "a name not used before", name);
      // Together with the next check this ties the two built-in names to their layers both ways:
      // the layer takes no other name, and the name goes to no other layer.
      if ((layer == kDefaultLayer && text != "Default") || (layer == kIgnoreRaycastLayer && text != "Ignore Raycast"))
        return err.Set(file, at + ".name", layer == kDefaultLayer ? "\"Default\"" : "\"Ignore Raycast\"", name);
      if ((text == "Default" && layer != kDefaultLayer) || (text == "Ignore Raycast" && layer != kIgnoreRaycastLayer))
        return err.Set(file, at + ".index", text == "Default" ? "0" : "2", index);
      names[layer] = text;
    }
    // Filled in after the loop so a file may leave them out. Done earlier, an entry for either
    // layer would fail as already named.
    names[kDefaultLayer] = "Default";
    names[kIgnoreRaycastLayer] = "Ignore Raycast";

    std::array<std::uint32_t, kCount> collides;
    collides.fill(0xFFFFFFFFu);
    const Json* pairs = Member(json, "ignoredPairs");
    // A missing or null list is accepted and leaves every pair colliding.
    if (pairs && !pairs->is_null()) {
      if (!pairs->is_array()) return err.Set(file, "$.ignoredPairs", "an array of layer name pairs", pairs);
      for (std::size_t i = 0; i < pairs->size(); ++i) {
        const std::string at = "$.ignoredPairs[" + std::to_string(i) + "]";
        const Json& pair = (*pairs)[i];
        if (!pair.is_array() || pair.size() != 2) return err.Set(file, at, "two layer names", &pair);
        int ends[2];
        for (std::size_t k = 0; k < 2; ++k) {
          const Json& end = pair[k];
          ends[k] = -1;
          // Names are matched against those just read, not the table's current ones, so a pair can
          // only name layers of the same file or the two built-in ones.
          if (end.is_string())
            for (int l = 0; l < kCount; ++l)
              if (!names[l].empty() && names[l] == end.get<std::string>()) ends[k] = l;
          if (ends[k] < 0) return err.Set(file, at + "[" + std::to_string(k) + "]", "a layer name of this file", &end);
        }
        // Naming the same layer twice stops it from colliding with itself.
        collides[ends[0]] &= ~(1u << ends[1]);
        collides[ends[1]] &= ~(1u << ends[0]);
      }
    }
    // Nothing can be refused from here on, so names and matrix change together.
    _names = names;
    _collides = collides;
    _namesStamp = NewNamesStamp();
    return true;
  };
  if (read()) return true;
  Debug::LogError("Physics layers not loaded, keeping the current ones: " + err.text);
  return false;
}

}  // namespace engine
