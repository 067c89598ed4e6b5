/*
 * Resolves a scene name to a sprite name by linear search, and describes both structs to the JSON
 * code through field tables built on first use.
 */
#include "game/foundation/screens/IconsDictionary.h"

namespace game {

// The result refers to a string inside this object, so it must not be kept across changes to Icons
// or DefaultSprite.
const std::string& IconsDictionary::Get(const std::string& scene) const {
  for (const SceneIcon& icon : Icons) {
    if (icon.Scene.Scene == scene) return icon.LocationIcon.empty() ? DefaultSprite : icon.LocationIcon;
  }
  return DefaultSprite;
}

const engine::FieldTable<SceneIcon>& SceneIcon::JsonFields() {
  static const auto table =
      engine::FieldTable<SceneIcon>().Field("Scene", &SceneIcon::Scene).Field("LocationIcon", &SceneIcon::LocationIcon);
  return table;
}

const engine::FieldTable<IconsDictionary>& IconsDictionary::JsonFields() {
  static const auto table = engine::FieldTable<IconsDictionary>()
                                .Field("DefaultSprite", &IconsDictionary::DefaultSprite)
                                .Field("Icons", &IconsDictionary::Icons);
  return table;
}

}  // namespace game
