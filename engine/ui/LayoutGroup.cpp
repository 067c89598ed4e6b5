/*
 * Shared arithmetic for layout groups: which children take part, where the content starts, and how
 * a distance from the parent's top-left becomes anchors, size and anchored position. A derived
 * group's ApplyLayout can chain these per axis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Awake() { gameObject().GetOrAddComponent<RectTransform>(); }

RectTransform* LayoutGroup::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : transform().children()) {
    GameObject& child = t->gameObject();
    if (!child.activeInHierarchy() || child.IsPendingDestroy()) continue;
    auto* rt = child.GetComponent<RectTransform>();
    if (rt && !LayoutUtility::IgnoresLayout(child)) out.push_back(rt);
  }
  return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  Vector2 f = TextAnchorFraction(childAlignment);
  return axis == 0 ? f.x : f.y;
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  RectTransform* rt = rectTransform();
  float available = rt ? rt->rect().size()[axis] : 0.0f;
  float surplus = available - (requiredSpaceWithoutPadding + PaddingOnAxis(axis));
  // Width 300, left and right padding 10 each and content 200 leave a surplus of 80; an alignment
  // fraction of 0.5 starts at 10 + 40 = 50. Content that is too large makes the surplus negative,
  // so centred content overflows on both sides.
  return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  Vector2 aMin = child.anchorMin(), aMax = child.anchorMax();
  aMin[axis] = aMax[axis] = axis == 0 ? 0.0f : 1.0f;
  Vector2 sizeDelta = child.sizeDelta();
  // With both anchors on one edge the parent adds nothing to the size, so sizeDelta is the size
  // itself.
  sizeDelta[axis] = size;
  Vector2 anchored = child.anchoredPosition();
  Vector2 pivot = child.pivot();
  // Local y grows upwards, so distances from the top turn negative: pos 10, height 40 and pivot.y
  // 0.5 give -10 - 20 = -30.
  anchored[axis] = axis == 0 ? pos + size * pivot.x : -pos - size * (1.0f - pivot.y);
  child.SetAnchors(aMin, aMax);
  child.setSizeDelta(sizeDelta);
  child.setAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  SetChildAlongAxis(child, axis, pos, child.rect().size()[axis]);
}

}  // namespace engine
