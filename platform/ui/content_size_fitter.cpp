// Content size fitter.
#include "platform/ui/content_size_fitter.h"

#include "platform/ui/rect_transform.h"

namespace engine {

bool ContentSizeFitter::AppendInputs(LayoutInputs& out) const {
  out.insert(out.end(), {static_cast<float>(horizontalFit), static_cast<float>(verticalFit)});
  return true;
}

void ContentSizeFitter::SetLayout(int axis) {
  const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
  if (fit == FitMode::Unconstrained) return;
  RectTransform& rt = RectTransform::Of(gameObject());
  const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                             : LayoutUtility::GetPreferredSize(rt, axis);
  rt.SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace engine
