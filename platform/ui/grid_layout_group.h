// Children in a grid of equal cells, filled row by row (or column by column) from a chosen
// corner. The shop's vertical item list is a grid with a fixed column count inside a fitter.
#pragma once

#include "platform/core/math.h"
#include "platform/ui/layout_group.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
public:
  enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;  // Horizontal: fill a row, then the next
  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing{0.0f, 0.0f};
  Constraint constraint = Constraint::Flexible;  // Flexible: as many columns as fit the width
  int constraintCount = 2;                       // below 1 reads as 1

  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override;
  bool AppendInputs(LayoutInputs& out) const override;

private:
  int count() const { return constraintCount < 1 ? 1 : constraintCount; }
  int FlexibleCells(int axis);
};

}  // namespace engine
