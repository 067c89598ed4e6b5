/*
 * Maps the JSON member "Scene" to the selector's field through a table built once.
 */
#include "game/foundation/config/SceneSelector.h"

namespace game {

const engine::FieldTable<SceneSelector>& SceneSelector::JsonFields() {
  static const auto table = engine::FieldTable<SceneSelector>().Field("Scene", &SceneSelector::Scene);
  return table;
}

}  // namespace game
