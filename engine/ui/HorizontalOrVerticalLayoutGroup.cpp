/*
 * Shares the rectangle's length among the children along the main axis and fits each child on its
 * own across it. ChildSizes feeds both Calc, which totals the sizes for the group's own size
 * queries, and SetAlongAxis, which places the children. The two must see the same sizes, because
 * the totals decide how far every slot grows.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
  if (ControlsSize(axis)) {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    // An uncontrolled child cannot shrink or grow, so its current size serves as both min and
    // preferred.
    min = preferred = child.rect().size()[axis];
    flexible = 0.0f;
  }
  // Only raises the value: a child with flexible 3 keeps it and gets three times the share of a
  // child raised to 1.
  if (ForcesExpand(axis)) flexible = Mathf::Max(flexible, 1.0f);
}

HorizontalOrVerticalLayoutGroup::Totals HorizontalOrVerticalLayoutGroup::Calc(int axis) const {
  float pad = PaddingOnAxis(axis);
  Totals t{pad, pad, 0.0f};
  auto children = rectChildren();
  bool main = IsMainAxis(axis);
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    if (main) {
      t.min += min + spacing;
      t.preferred += preferred + spacing;
      t.flexible += flexible;
    } else {
      t.min = Mathf::Max(t.min, min + pad);
      t.preferred = Mathf::Max(t.preferred, preferred + pad);
      t.flexible = Mathf::Max(t.flexible, flexible);
    }
  }
  // The loop added one spacing per child, but 3 children have only 2 gaps.
  if (main && !children.empty()) {
    t.min -= spacing;
    t.preferred -= spacing;
  }
  // Keeps preferred - min from going negative; SetAlongAxis divides by that difference.
  t.preferred = Mathf::Max(t.min, t.preferred);
  return t;
}

void HorizontalOrVerticalLayoutGroup::SetAlongAxis(int axis) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  float size = rt->rect().size()[axis];
  float align = AlignmentOnAxis(axis);
  auto children = rectChildren();
  if (!IsMainAxis(axis)) {
    float inner = size - PaddingOnAxis(axis);
    for (RectTransform* child : children) {
      float min, preferred, flexible;
      ChildSizes(*child, axis, min, preferred, flexible);
      // With inner 200, min 50 and preferred 120 the child gets 120, or 200 when flexible. A min
      // above inner wins, and the child overflows.
      float required = Mathf::Clamp(inner, min, flexible > 0.0f ? size : preferred);
      float start = StartOffset(axis, required);
      if (ControlsSize(axis)) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        float own = child->rect().size()[axis];
        SetChildAlongAxis(*child, axis, start + (required - own) * align);
      }
    }
    return;
  }
  Totals t = Calc(axis);
  float pos = axis == 0 ? padding.left : padding.top;
  float perFlexible = 0.0f;
  float surplus = size - t.preferred;
  if (surplus > 0.0f) {
    // Spare length either shifts the whole block or is split by weight: 100 spare over flexible 1
    // and 3 is 25 per unit, so the slots gain 25 and 75.
    if (t.flexible == 0.0f)
      pos = StartOffset(axis, t.preferred - PaddingOnAxis(axis));
    else
      perFlexible = surplus / t.flexible;
  }
  float minToPreferred = 0.0f;
  // How far each slot grows from min to preferred: total min 100, preferred 300 and size 200 give
  // 0.5. Below the total min it is 0 and the row overflows. The test avoids dividing by zero.
  if (t.min != t.preferred) minToPreferred = Mathf::Clamp01((size - t.min) / (t.preferred - t.min));
  for (RectTransform* child : children) {
    float min, preferred, flexible;
    ChildSizes(*child, axis, min, preferred, flexible);
    float slot = Mathf::Lerp(min, preferred, minToPreferred) + flexible * perFlexible;
    if (ControlsSize(axis)) {
      SetChildAlongAxis(*child, axis, pos, slot);
    } else {
      float own = child->rect().size()[axis];
      SetChildAlongAxis(*child, axis, pos + (slot - own) * align);
    }
    // Advances by the slot, not the child's own size, so uncontrolled children keep their share of
    // the space.
    pos += slot + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout() {
  // x goes first, so heights that depend on width are read after the new widths are set.
  SetAlongAxis(0);
  SetAlongAxis(1);
}

}  // namespace engine
