// Layout group base and the row and column groups.
#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/rect_transform.h"

namespace engine {

// Measures and then places the children in two phases that share rectChildren_ and the stored
// totals. CalculateLayoutInput gathers the children on axis 0 and stores the totals for its axis,
// which GetLayoutSizes reports. SetLayout reads the same list and totals to divide the group's
// actual size. Axis 0 must therefore be calculated before axis 1, and an axis calculated before it
// is set, or old pointers and totals would be used.
LayoutSizes LayoutGroup::GetLayoutSizes(int axis) const {
  return {totalMin_[axis], totalPreferred_[axis], totalFlexible_[axis]};
}

void LayoutGroup::CalculateLayoutInput(int axis) {
  if (axis == 0) CollectChildren();
}

bool LayoutGroup::AppendInputs(LayoutInputs& out) const {
  // A new setting that affects placement has to be appended too, or the canvas could take a
  // changed layout for an unchanged one.
  out.insert(out.end(), {static_cast<float>(padding.left), static_cast<float>(padding.right),
                         static_cast<float>(padding.top), static_cast<float>(padding.bottom),
                         static_cast<float>(childAlignment)});
  return true;
}

RectTransform& LayoutGroup::rect() {
  // Of adds a RectTransform if the object has none, so this call can change the object.
  return RectTransform::Of(gameObject());
}

void LayoutGroup::CollectChildren() {
  rectChildren_.clear();
  const GameObject& go = gameObject();
  for (std::size_t i = 0; i < go.children().size(); ++i) {
    const GameObject& child = *go.children()[i];
    if (!child.activeInHierarchy()) continue;
    RectTransform* rt = RectOf(child);
    // A child left out here takes no spacing either, since the later loops run over this list
    // alone.
    if (rt && !LayoutUtility::IgnoresLayout(*rt)) rectChildren_.push_back(rt);
  }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment);
  // The anchor is read as a cell of a 3 by 3 grid: value 5 gives 5 % 3 = 2, so 1.0 across, and 5 /
  // 3 = 1 in integer division, so 0.5 down.
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) {
  const float required =
      requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  const float available = rect().rect().size()[axis];
  // Negative when the content does not fit; centred content then overhangs equally at both ends of
  // the padded area. With 200 available, padding of 10 on each side and content of 60, the surplus
  // is 120 and centring starts at 10 + 60 = 70.
  const float surplus = available - required;
  return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  // Measuring from the top makes pos grow downwards, so a column's first child sits highest.
  child.SetInsetAndSizeFromParentEdge(
      axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  // The size is read before the anchors are collapsed onto one edge, so a child stretched to 120
  // stays 120 wide.
  SetChildAlongAxis(child, axis, pos, child.rect().size()[axis]);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

// ---- rows and columns --------------------------------------------------------------------------

bool HorizontalOrVerticalLayoutGroup::AppendInputs(LayoutInputs& out) const {
  LayoutGroup::AppendInputs(out);
  out.insert(out.end(),
             {spacing, static_cast<float>(childControlWidth),
              static_cast<float>(childControlHeight), static_cast<float>(childForceExpandWidth),
              static_cast<float>(childForceExpandHeight), static_cast<float>(reverseArrangement)});
  return true;
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child, int axis,
                                                    bool controlSize, bool forceExpand, float& min,
                                                    float& preferred, float& flexible) const {
  // An uncontrolled child has equal min and preferred, so squeezing the group never shrinks its
  // cell.
  if (!controlSize) {
    min = child.rect().size()[axis];
    preferred = min;
    flexible = 0.0f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // This applies to uncontrolled children as well: their cell grows while they keep their own size
  // inside it.
  if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0.0f;
  // True for the heights of a row and the widths of a column, where children lie side by side and
  // the largest one counts instead of the sum.
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  for (RectTransform* child : rectChildren_) {
    float min = 0, preferred = 0, flexible = 0;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop added one spacing per child, but n children have n - 1 gaps: three of 50 with spacing
  // 10 and padding 20 come to 200 - 10 = 190. An empty group added none and keeps just its
  // padding.
  if (!alongOtherAxis && !rectChildren_.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = rect().rect().size()[axis];
  const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float alignment = GetAlignmentOnAxis(axis);
  const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  const LayoutSizes totals = GetLayoutSizes(axis);

  if (alongOtherAxis) {
    const float inner = size - combinedPadding;
    for (RectTransform* child : rectChildren_) {
      float min = 0, preferred = 0, flexible = 0;
      GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
      // With size 100 and padding 20 the inner room is 80. A child with min 20 and preferred 50
      // gets 50, or the full 80 if it is flexible.
      const float required = std::clamp(inner, min, flexible > 0 ? size : std::max(min, preferred));
      const float start = GetStartOffset(axis, required);
      if (controlSize) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        // Nonzero only when force expand made the cell differ from the child: a child of 50 in a
        // cell of 80, centred, moves by 15.
        const float offsetInCell = (required - child->rect().size()[axis]) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }

  float pos = axis == 0 ? padding.left : padding.top;
  float perFlexible = 0.0f;
  const float surplus = size - totals.preferred;
  if (surplus > 0) {
    // With nobody to take the surplus, the whole block is shifted by the alignment. The stored
    // total includes padding, which GetStartOffset adds again, so it is taken off first. Otherwise
    // a surplus of 100 over a flexible total of 4 gives 25 per unit.
    if (totals.flexible == 0)
      pos = GetStartOffset(axis, totals.preferred - combinedPadding);
    else
      perFlexible = surplus / totals.flexible;
  }
  float minToPreferred = 0.0f;
  // The test avoids a division by zero. For totals of 100 and 200 and a size of 150 the factor is
  // 0.5; below 100 it stays 0, so children overflow rather than go under their min.
  if (totals.min != totals.preferred)
    minToPreferred = Mathf::Clamp01((size - totals.min) / (totals.preferred - totals.min));

  const std::size_t n = rectChildren_.size();
  for (std::size_t k = 0; k < n; ++k) {
    // Reversing changes only the order of visits; positions still run from the left or top.
    RectTransform& child = *rectChildren_[reverseArrangement ? n - 1 - k : k];
    float min = 0, preferred = 0, flexible = 0;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    // perFlexible is above zero only when the group exceeds its preferred total, so growth starts
    // from the preferred size.
    const float childSize =
        Mathf::LerpUnclamped(min, preferred, minToPreferred) + flexible * perFlexible;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      const float offsetInCell = (childSize - child.rect().size()[axis]) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    // Advances by the cell, not by the child's own size, so an uncontrolled child in a wide cell
    // does not pull the next one closer.
    pos += childSize + spacing;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInput(int axis) {
  // Has to come first: on axis 0 it rebuilds the list that the sums run over.
  LayoutGroup::CalculateLayoutInput(axis);
  CalcAlongAxis(axis, false);
}

void VerticalLayoutGroup::CalculateLayoutInput(int axis) {
  LayoutGroup::CalculateLayoutInput(axis);
  // The flag swaps the roles of the axes: heights add up and the widest child sets the width.
  CalcAlongAxis(axis, true);
}

}  // namespace engine
