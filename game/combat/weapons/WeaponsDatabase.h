#pragma once
// The weapons units can hold (content/weapons/weapons.json, {"objectsList": [presets]}); the
// player's current weapon key is saved under "playerWeapons". A file that cannot be read
// logs one error naming the file and the JSON path and leaves the database empty.

#include <string>

#include "game/combat/weapons/WeaponPreset.h"
#include "game/foundation/storage/Database.h"

namespace game {

class WeaponsDatabase : public Database<WeaponPreset> {
 public:
  static constexpr const char* kTag = "playerWeapons";
  std::string GetCurrentObjectTag() const override { return kTag; }

  // Replaces the records with the file's; true when it was read.
  bool LoadFile(const std::string& path);
  static std::string DefaultContentPath();
  // The shipped weapons file, read once per content root (skills, unit presets and levels
  // name weapons from it).
  static const WeaponsDatabase& Shipped();
  // The record of that name; null when there is none.
  const WeaponPreset* Find(const std::string& name) const;
};

}  // namespace game
