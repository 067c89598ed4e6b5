/*
 * Forces one layout group through a full layout pass within the call.
 */
#include "game/foundation/screens/UiUtility.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UiUtility::RefreshLayoutGroup(engine::LayoutGroup& group) {
  engine::Canvas::ForceUpdateCanvases();
  group.ApplyLayout();
  // Without a rect only the forced rebuild is left out; the other steps still run.
  if (auto* rect = group.gameObject().GetComponent<engine::RectTransform>())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
  group.setEnabled(false);
  group.setEnabled(true);
}

}  // namespace game
