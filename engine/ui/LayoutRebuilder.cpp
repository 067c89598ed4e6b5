/*
 * Settles sizes from the leaves up, hands out positions from the top down, and lastly writes the
 * transforms of the whole subtree.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
void FitSizes(GameObject& obj) {
  if (!obj.activeInHierarchy() || obj.IsPendingDestroy()) return;
  // Children come first, so a fitter measures content that has already been fitted.
  for (Transform* child : obj.transform().children()) FitSizes(child->gameObject());
  for (ContentSizeFitter* f : obj.GetComponents<ContentSizeFitter>())
    if (f->isActiveAndEnabled()) f->Apply();
}

void LayOut(GameObject& obj) {
  if (!obj.activeInHierarchy() || obj.IsPendingDestroy()) return;
  for (LayoutGroup* g : obj.GetComponents<LayoutGroup>())
    if (g->isActiveAndEnabled()) g->ApplyLayout();
  // Children come after their parent's groups, because those may set the size that a child's own
  // group then divides.
  for (Transform* child : obj.transform().children()) LayOut(child->gameObject());
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  FitSizes(root->gameObject());
  LayOut(root->gameObject());
  root->RefreshSubtree();
}

}  // namespace engine
