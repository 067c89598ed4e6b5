#pragma once
// A configured scene choice: `Scene` is the scene's name, which is also its text form.
// Content: {"Scene": "Game"}.

#include <string>

#include "engine/json/FieldTable.h"

namespace game {

struct SceneSelector {
  std::string Scene;

  const std::string& ToString() const { return Scene; }
  friend bool operator==(const SceneSelector&, const SceneSelector&) = default;

  static const engine::FieldTable<SceneSelector>& JsonFields();
};

}  // namespace game
