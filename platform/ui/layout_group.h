// Layout groups place the active children of their object (those with a RectTransform and not
// marked ignoreLayout) and report the size they need, so a ContentSizeFitter can grow the
// object around them. Children are anchored to the group's top-left corner while laid out.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/fwd.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_types.h"

namespace engine {

class LayoutGroup : public Behaviour, public LayoutSource, public LayoutController {
public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  LayoutSizes GetLayoutSizes(int axis) const override;
  void CalculateLayoutInput(int axis) override;
  bool AppendInputs(LayoutInputs& out) const override;

protected:
  RectTransform& rect();
  void CollectChildren();
  // Where content of the given size starts along the axis (x from the left, y from the top),
  // after padding and alignment of what is left over.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding);
  float GetAlignmentOnAxis(int axis) const;
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);  // keeps its size
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);

  std::vector<RectTransform*> rectChildren_;  // valid during one layout pass

private:
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
};

// Children in a row (horizontal) or a column (vertical), spacing apart. Without child control
// each child keeps its own size; with it, children get their layout sizes, and with force
// expand they share out the room that is left.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
  float spacing = 0.0f;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

  bool AppendInputs(LayoutInputs& out) const override;

protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

private:
  void GetChildSizes(RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override { SetChildrenAlongAxis(axis, false); }
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
public:
  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override { SetChildrenAlongAxis(axis, true); }
};

}  // namespace engine
