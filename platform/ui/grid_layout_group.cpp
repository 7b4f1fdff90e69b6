// Grid layout.
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace engine {
namespace {
int CeilDiv(int a, int b) {
  return (a + b - 1) / b;
}
}  // namespace

int GridLayoutGroup::FlexibleCells(int axis) {
  const float size = rect().rect().size()[axis];
  const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
  const float step = cellSize[axis] + spacing[axis];
  if (!(step > 0.0f)) return 1;
  // The small slack keeps an exact fit from rounding down to one cell fewer.
  return std::max(1, static_cast<int>(std::floor((size - pad + spacing[axis] + 0.001f) / step)));
}

bool GridLayoutGroup::AppendInputs(LayoutInputs& out) const {
  LayoutGroup::AppendInputs(out);
  out.insert(out.end(), {static_cast<float>(startCorner), static_cast<float>(startAxis), cellSize.x,
                         cellSize.y, spacing.x, spacing.y, static_cast<float>(constraint),
                         static_cast<float>(constraintCount)});
  return true;
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
  LayoutGroup::CalculateLayoutInput(axis);
  const int n = static_cast<int>(rectChildren_.size());
  int minCells = 1, preferredCells = 1;
  if (axis == 0) {
    if (constraint == Constraint::FixedColumnCount) {
      minCells = preferredCells = count();
    } else if (constraint == Constraint::FixedRowCount) {
      minCells = preferredCells = CeilDiv(n, count());
    } else {
      preferredCells = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    const float pad = padding.horizontal();
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * minCells - spacing.x,
                          pad + (cellSize.x + spacing.x) * preferredCells - spacing.x, -1.0f, 0);
    return;
  }
  int rows = 1;
  if (constraint == Constraint::FixedColumnCount)
    rows = CeilDiv(n, count());
  else if (constraint == Constraint::FixedRowCount)
    rows = count();
  else
    rows = CeilDiv(n, FlexibleCells(0));
  const float h = padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
  SetLayoutInputForAxis(h, h, -1.0f, 1);
}

void GridLayoutGroup::SetLayout(int axis) {
  const int n = static_cast<int>(rectChildren_.size());
  if (n == 0) return;
  int cellsX = 1, cellsY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = count();
    cellsY = CeilDiv(n, cellsX);
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = count();
    cellsX = CeilDiv(n, cellsY);
  } else {
    cellsX = FlexibleCells(0);
    cellsY = FlexibleCells(1);
  }
  const int corner = static_cast<int>(startCorner);
  const bool fromRight = corner % 2 == 1, fromBottom = corner / 2 == 1;
  int perMainAxis = 1, actualX = 1, actualY = 1;
  if (startAxis == Axis::Horizontal) {
    perMainAxis = cellsX;
    actualX = std::clamp(cellsX, 1, n);
    actualY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
  } else {
    perMainAxis = cellsY;
    actualY = std::clamp(cellsY, 1, n);
    actualX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
  }
  const Vector2 required(actualX * cellSize.x + (actualX - 1) * spacing.x,
                         actualY * cellSize.y + (actualY - 1) * spacing.y);
  const float start = GetStartOffset(axis, required[axis]);
  for (int i = 0; i < n; ++i) {
    int x = 0, y = 0;
    if (startAxis == Axis::Horizontal) {
      x = i % perMainAxis;
      y = i / perMainAxis;
    } else {
      x = i / perMainAxis;
      y = i % perMainAxis;
    }
    if (fromRight) x = actualX - 1 - x;
    if (fromBottom) y = actualY - 1 - y;
    const int cell = axis == 0 ? x : y;
    SetChildAlongAxis(*rectChildren_[static_cast<std::size_t>(i)], axis,
                      start + (cellSize[axis] + spacing[axis]) * cell, cellSize[axis]);
  }
}

}  // namespace engine
