/*
 * Places a transform by another's sibling index, and empties a transform of its children.
 */
#include "game/foundation/utility/SceneObjectsUtility.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace game {

void SceneObjectsUtility::UnderTargetOnHierarchy(engine::Transform& t, const engine::Transform& target) {
  t.SetSiblingIndex(std::max(target.GetSiblingIndex() - 1, 0));
}

engine::Transform& SceneObjectsUtility::Clear(engine::Transform& t) {
  engine::Engine& engine = t.gameObject().engine();
  // Destruction is deferred, so the loop counts indices down instead of waiting for childCount to
  // reach zero.
  for (int i = t.childCount() - 1; i >= 0; --i) engine.Destroy(&t.GetChild(i)->gameObject());
  return t;
}

}  // namespace game
