#pragma once
// Children in a grid of equal cells.
//
// Rules:
// - Every child gets the cell size; cells are `spacing` apart.
// - Columns: FixedColumnCount uses constraintCount; FixedRowCount uses
//   ceil(children / constraintCount); Flexible fits as many as the padded width holds
//   (at least 1) when filling rows first. Rows follow the same way round. A count below 1
//   reads as 1.
// - startAxis Horizontal fills a row before the next; Vertical fills a column first.
//   startCorner picks the corner the first cell is in.
// - The block of used cells is placed in the padded rectangle by childAlignment.

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{0.0f, 0.0f};
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void ApplyLayout() override;

  float minWidth() const override;
  float preferredWidth() const override;
  float minHeight() const override;
  float preferredHeight() const override;

 private:
  // Cells along x and y for n children in the current rectangle.
  void CellCounts(int n, int& columns, int& rows) const;
  float Extent(int axis, int cells) const;
};

}  // namespace engine
