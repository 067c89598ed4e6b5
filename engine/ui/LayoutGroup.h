#pragma once
// Base of the layout groups: places the node's children inside its rectangle minus the
// padding, aligned by childAlignment.
//
// Rules:
// - The children laid out are the active direct children with a RectTransform that do
//   not ignore layout, in sibling order.
// - A laid-out child gets anchors at the parent's top-left on each axis the group sets,
//   and its position (and size, where the group controls it) along that axis.
// - Groups lay out when their root canvas lays its tree out (Canvas::UpdateCanvases, once
//   per frame before pointers are handled and before drawing, when something the layout
//   reads changed; see Canvas.h) and on LayoutRebuilder::ForceRebuildLayoutImmediate. A
//   disabled group leaves its children where they are. Public fields changed after the
//   group was built take effect at its canvas's next layout: call
//   RectTransform::MarkLayoutDirty() to have one.
// - As a layout element, a group's sizes come from its children (nested groups and size
//   fitters work).

#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement {
 public:
  LayoutGroup() {
    wantsFixedUpdate = false;
    wantsUpdate = false;
    wantsLateUpdate = false;
  }
  void Awake() override;
  // Enabled or disabled: the root canvas finds its tree again and lays it out.
  void OnEnable() override { RectTransform::UiComponentChanged(gameObject()); }
  void OnDisable() override { RectTransform::UiComponentChanged(gameObject()); }

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Positions (and sizes, where controlled) the children now.
  virtual void ApplyLayout() = 0;
  std::vector<RectTransform*> rectChildren() const;

 protected:
  RectTransform* rectTransform() const;
  float AlignmentOnAxis(int axis) const;
  float PaddingOnAxis(int axis) const { return axis == 0 ? padding.horizontal() : padding.vertical(); }
  // Offset from the top/left edge that aligns content of this size (padding excluded).
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // `pos` is the distance of the child's edge from the parent's left (axis 0) or top
  // (axis 1) edge.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
};

}  // namespace engine
