#pragma once
// The named hit descriptions of content/combat/hits.json (one object per name, in the
// content form of DamageObjectJson). Skills and enemy attacks take their configured hits from
// here by name; a configured hit is never changed (hand-overs copy it).
// A malformed entry logs an error naming the file and the JSON path and keeps the entry's
// previous description (none on a first load); the other entries still load.

#include <map>
#include <memory>
#include <string>

#include "game/combat/DamageObject.h"

namespace game {

class DamageCatalogue {
 public:
  // True when every entry loaded.
  bool Load(const std::string& path);
  const DamageObject* Get(const std::string& name) const;
  std::size_t Count() const { return _hits.size(); }

  static std::string DefaultContentPath();
  // The catalogue in the content root, loaded on first use.
  static const DamageCatalogue& Default();

 private:
  std::map<std::string, DamageObjectPtr, std::less<>> _hits;
};

}  // namespace game
