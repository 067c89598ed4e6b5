/*
 * Reads a JSON object of named hits into a map and hands out read-only pointers by name. Default()
 * builds the shared catalogue from the content file; other instances can load any path.
 */
#include "game/combat/DamageCatalogue.h"
#include "engine/core/ContentRoot.h"
#include "game/core/ContentFiles.h"

#include "engine/core/Debug.h"
#include "engine/json/Json.h"
#include "engine/json/JsonReader.h"
#include "game/combat/DamageObjectJson.h"

namespace game {

// Loading merges: names in the file replace earlier ones, other names stay. An unreadable file or
// a root that is not an object changes nothing.
bool DamageCatalogue::Load(const std::string& path) {
  std::string error;
  auto json = engine::ReadJsonFile(path, &error);
  if (!json) {
    engine::Debug::LogError(error);
    return false;
  }
  if (!json->is_object()) {
    engine::Debug::LogError(path + ": $: expected an object of named hit descriptions");
    return false;
  }
  bool all = true;
  for (auto it = json->begin(); it != json->end(); ++it) {
    engine::JsonReader reader(path);
    auto scope = reader.EnterMember(it.key());
    DamageObjectPtr hit = DamageObjectJson::Read(it.value(), reader);
    if (!hit) {
      engine::Debug::LogError(reader.Error() ? reader.Error()->Text() : path + ": malformed hit " + it.key());
      all = false;
      continue;
    }
    _hits[it.key()] = std::move(hit);
  }
  return all;
}

// Null for an unknown name. The catalogue keeps ownership, and a later Load of the same name can
// end the returned object.
const DamageObject* DamageCatalogue::Get(const std::string& name) const {
  auto it = _hits.find(name);
  return it == _hits.end() ? nullptr : it->second.get();
}

std::string DamageCatalogue::DefaultContentPath() { return engine::ContentPath(ContentFiles::Hits); }

const DamageCatalogue& DamageCatalogue::Default() {
  // Loaded once per run; a failed load is not retried, and the catalogue then holds just the
  // entries that were read.
  static const DamageCatalogue catalogue = [] {
    DamageCatalogue c;
    c.Load(DefaultContentPath());
    return c;
  }();
  return catalogue;
}

}  // namespace game
