/*
 * Lays children out in equal cells. CellCounts turns the constraint and the number of children
 * into columns and rows; ApplyLayout then gives each child a cell index and places the block of
 * cells really used. The size queries share the Extent formula with it. In Flexible mode the
 * counts come from the current rectangle, so minHeight holds only for the size it has at that
 * moment.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows, and 0 children give 0.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }

int FitCount(float available, float cell, float spacing) {
  float step = cell + spacing;
  // With no positive step any number of cells would fit; a huge count stands in and avoids
  // dividing by zero.
  if (step <= 0.0f) return 1 << 20;
  // k cells have only k - 1 gaps, so one spacing is added before dividing: 320 available, cell 100
  // and spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from being floored to one less
  // by rounding.
  return std::max(1, static_cast<int>(std::floor((available + spacing + 0.001f) / step)));
}
}  // namespace

float GridLayoutGroup::Extent(int axis, int cells) const {
  // Without this, cells - 1 would take one spacing off the padding.
  if (cells <= 0) return PaddingOnAxis(axis);
  return PaddingOnAxis(axis) + cellSize[axis] * static_cast<float>(cells) +
         spacing[axis] * static_cast<float>(cells - 1);
}

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
  int count = std::max(1, constraintCount);
  RectTransform* rt = rectTransform();
  Vector2 size = rt ? rt->rect().size() : Vector2::zero();
  switch (constraint) {
    case Constraint::FixedColumnCount:
      columns = count;
      rows = CeilDiv(n, columns);
      break;
    case Constraint::FixedRowCount:
      rows = count;
      columns = CeilDiv(n, rows);
      break;
    case Constraint::Flexible:
      if (startAxis == Axis::Horizontal) {
        columns = FitCount(size.x - padding.horizontal(), cellSize.x, spacing.x);
        rows = CeilDiv(n, columns);
      } else {
        rows = FitCount(size.y - padding.vertical(), cellSize.y, spacing.y);
        columns = CeilDiv(n, rows);
      }
      break;
  }
}

void GridLayoutGroup::ApplyLayout() {
  auto children = rectChildren();
  int n = static_cast<int>(children.size());
  if (n == 0) return;
  int columns = 1, rows = 1;
  CellCounts(n, columns, rows);
  std::vector<std::pair<int, int>> cells(children.size());
  int usedX = 0, usedY = 0;
  for (int i = 0; i < n; ++i) {
    int x, y;
    if (startAxis == Axis::Horizontal) {
      x = i % std::max(1, columns);
      y = i / std::max(1, columns);
    } else {
      y = i % std::max(1, rows);
      x = i / std::max(1, rows);
    }
    cells[i] = {x, y};
    usedX = std::max(usedX, x + 1);
    usedY = std::max(usedY, y + 1);
  }
  // The used cells count, not the columns that would fit: 3 children in a row with room for 5 are
  // aligned as a block of 3. Extent includes the padding, so it is taken off again.
  float startX = StartOffset(0, Extent(0, usedX) - padding.horizontal());
  float startY = StartOffset(1, Extent(1, usedY) - padding.vertical());
  bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    auto [x, y] = cells[i];
    // Mirrors within the used block: with usedX 3, cell 0 goes to 2, so a short last row leaves
    // its gap on the left.
    if (fromRight) x = usedX - 1 - x;
    if (fromBottom) y = usedY - 1 - y;
    SetChildAlongAxis(*children[i], 0, startX + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
    SetChildAlongAxis(*children[i], 1, startY + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
  }
}

float GridLayoutGroup::minWidth() const {
  int n = static_cast<int>(rectChildren().size());
  if (constraint == Constraint::FixedColumnCount) return Extent(0, std::max(1, constraintCount));
  if (constraint == Constraint::FixedRowCount) return Extent(0, CeilDiv(n, std::max(1, constraintCount)));
  return Extent(0, n > 0 ? 1 : 0);
}

float GridLayoutGroup::preferredWidth() const {
  int n = static_cast<int>(rectChildren().size());
  if (constraint != Constraint::Flexible) return minWidth();
  // Aims at a roughly square grid: 10 children give a root of about 3.16, so 4 columns.
  return Extent(0, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
}

float GridLayoutGroup::minHeight() const {
  int n = static_cast<int>(rectChildren().size());
  // Without this an empty grid with FixedRowCount would ask for constraintCount rows.
  if (n == 0) return PaddingOnAxis(1);
  int columns = 1, rows = 1;
  CellCounts(n, columns, rows);
  return Extent(1, rows);
}

float GridLayoutGroup::preferredHeight() const { return minHeight(); }

}  // namespace engine
