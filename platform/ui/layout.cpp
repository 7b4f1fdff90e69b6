// Layout sizes: LayoutElement and the lookup that layout groups and fitters share.
#include "platform/ui/layout.h"

#include <algorithm>
#include <climits>

#include "platform/core/game_object.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/rect_transform.h"

namespace engine {

// Works out the size an object wants along an axis from the layout sources on that object. The
// three size functions each hand one field of LayoutSizes to Lookup, which passes over dead or
// disabled components. Priority is settled per field, so an object's min and preferred can come
// from different sources.
LayoutSizes LayoutElement::GetLayoutSizes(int axis) const {
  if (axis == 0) return {minWidth, preferredWidth, flexibleWidth};
  return {minHeight, preferredHeight, flexibleHeight};
}

namespace LayoutUtility {
namespace {

bool Counts(const Component& c) {
  if (!c.IsAlive()) return false;
  const Behaviour* b = c.asBehaviour();
  return !b || b->enabled();
}

float Lookup(const RectTransform& rect, int axis, float LayoutSizes::*field) {
  int best = INT_MIN;
  float value = 0.0f;
  for (const auto& [source, owner] : PartsOf(rect).sources) {
    if (!Counts(*owner)) continue;
    const float v = source->GetLayoutSizes(axis).*field;
    // Written negated so that a NaN is skipped like a negative value, before its priority can shut
    // out a lower source.
    if (!(v >= 0.0f)) continue;
    const int p = source->layoutPriority();
    if (p > best) {
      best = p;
      value = v;
    } else if (p == best) {
      value = std::max(value, v);
    }
  }
  return value;
}

}  // namespace

float GetMinSize(const RectTransform& rect, int axis) {
  return Lookup(rect, axis, &LayoutSizes::min);
}

float GetPreferredSize(const RectTransform& rect, int axis) {
  // With a min of 100 and a reported preferred of 80, this gives 100.
  return std::max(GetMinSize(rect, axis), Lookup(rect, axis, &LayoutSizes::preferred));
}

float GetFlexibleSize(const RectTransform& rect, int axis) {
  return Lookup(rect, axis, &LayoutSizes::flexible);
}

bool IgnoresLayout(const RectTransform& rect) {
  for (const LayoutElement* e : PartsOf(rect).elements)
    if (e->enabled() && e->ignoreLayout) return true;
  return false;
}

}  // namespace LayoutUtility
}  // namespace engine
