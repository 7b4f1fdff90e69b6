// How sizes flow through automatic layout. A LayoutSource reports the minimum, preferred and
// flexible size it wants along an axis (texts, layout groups, LayoutElement); a LayoutController
// sets rectangles (layout groups set their children, fitters their own object). The canvas runs
// the controllers: sizes are gathered bottom-up, then set top-down, widths before heights.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/ui/fwd.h"

namespace engine {

// A negative value means "no opinion" and leaves the choice to lower-priority sources.
struct LayoutSizes {
  float min = -1.0f;
  float preferred = -1.0f;
  float flexible = -1.0f;
};

class LayoutSource {
public:
  virtual ~LayoutSource() = default;
  virtual LayoutSizes GetLayoutSizes(int axis) const = 0;
  virtual int layoutPriority() const { return 0; }
};

// The plain fields a pass of a controller read (its settings), so the canvas can tell whether a
// pass would change anything; compared bit for bit.
using LayoutInputs = std::vector<float>;

class LayoutController {
public:
  virtual ~LayoutController() = default;
  // Appends the settings the controller lays out by; false when it cannot tell, and its canvas
  // is then laid out on every pass.
  virtual bool AppendInputs(LayoutInputs& /*out*/) const { return false; }
  virtual void CalculateLayoutInput(int /*axis*/) {}
  virtual void SetLayout(int axis) = 0;
  // Fitters size their own object, so they run before a group on the same object lays out
  // children inside that size.
  virtual bool controlsOwnSize() const { return false; }
};

// Overrides the sizes other sources report for its object; ignoreLayout takes the object out of
// its parent's layout group altogether.
class LayoutElement final : public Behaviour, public LayoutSource {
public:
  bool ignoreLayout = false;
  float minWidth = -1.0f;
  float minHeight = -1.0f;
  float preferredWidth = -1.0f;
  float preferredHeight = -1.0f;
  float flexibleWidth = -1.0f;
  float flexibleHeight = -1.0f;
  int priority = 1;

  LayoutSizes GetLayoutSizes(int axis) const override;
  int layoutPriority() const override { return priority; }
};

// The sizes of an object as the layout sees them: the highest-priority source with an opinion
// wins (the largest value among equals); no opinion at all reads 0. Preferred is never below min.
namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, int axis);
float GetPreferredSize(const RectTransform& rect, int axis);
float GetFlexibleSize(const RectTransform& rect, int axis);
bool IgnoresLayout(const RectTransform& rect);
}  // namespace LayoutUtility

}  // namespace engine
