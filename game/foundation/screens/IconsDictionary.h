#pragma once
// The location picture of each level scene, with a default for scenes that have none.
// Pictures are sprite names; an empty name is an unset picture.

#include <string>
#include <vector>

#include "engine/json/FieldTable.h"
#include "game/foundation/config/SceneSelector.h"

namespace game {

struct SceneIcon {
  SceneSelector Scene;
  std::string LocationIcon;

  static const engine::FieldTable<SceneIcon>& JsonFields();
};

struct IconsDictionary {
  std::string DefaultSprite;
  std::vector<SceneIcon> Icons;

  // The icon of the first entry for `scene` when that entry's icon is set; else DefaultSprite.
  const std::string& Get(const std::string& scene) const;

  static const engine::FieldTable<IconsDictionary>& JsonFields();
};

}  // namespace game
