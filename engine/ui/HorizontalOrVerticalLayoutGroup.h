#pragma once
// Children in a row (horizontal) or a column (vertical), `spacing` apart.
//
// Rules, per axis:
// - childControlWidth/Height: the group sets the children's sizes from their layout sizes
//   (min when space is short, growing toward preferred, then flexible space shared out).
//   Off (the default): children keep their own sizes.
// - childForceExpandWidth/Height: every child counts as flexible (at least 1), so the
//   children, or their slots when not controlled, share all the spare space. Off by
//   default.
// - Along the row, content narrower than the rectangle with nothing flexible is placed by
//   childAlignment; across it, each child is aligned in the padded rectangle.

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0.0f;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  void ApplyLayout() override;

  float minWidth() const override { return Calc(0).min; }
  float preferredWidth() const override { return Calc(0).preferred; }
  float flexibleWidth() const override { return Calc(0).flexible; }
  float minHeight() const override { return Calc(1).min; }
  float preferredHeight() const override { return Calc(1).preferred; }
  float flexibleHeight() const override { return Calc(1).flexible; }

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

 private:
  struct Totals {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
  };
  bool IsMainAxis(int axis) const { return (axis == 1) == _vertical; }
  bool ControlsSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool ForcesExpand(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  void ChildSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;
  Totals Calc(int axis) const;
  void SetAlongAxis(int axis);

  bool _vertical;
};

}  // namespace engine
