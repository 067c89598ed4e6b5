#pragma once
// The per-family button resources of the HUD: each entry pairs a skill model with the icon
// (a sprite name) that the button of the model's family shows.
//
// Content form: {"resourcesList": [{"model": "hero_melee_combo", "icon": "button_round"}]};
// a model is named by its file (content/skills/<name>.json). A bad entry logs an error naming
// the file and the JSON path and is left out; the rest still loads.

#include <string>
#include <vector>

#include "game/core/ActiveSkillModel.h"

namespace game {

struct SkillResource {
  ActiveSkillModelPtr model;
  std::string icon;
};

struct SkillsResources {
  std::vector<SkillResource> resourcesList;

  // The first resource whose model's skillFamily is `key`; null when none matches (entries
  // without a model never match).
  const SkillResource* GetResource(const std::string& key) const {
    for (const SkillResource& resource : resourcesList)
      if (resource.model && resource.model->skillFamily == key) return &resource;
    return nullptr;
  }

  // Replaces the list with the file's; true when nothing had to be left out.
  bool LoadContent(const std::string& path);
};

}  // namespace game
