// Sizes its own object to what the object's layout sources ask for (a layout group on the same
// object, a text), along the axes chosen: a scrolling list grows as items are added.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/layout.h"

namespace engine {

class ContentSizeFitter final : public Behaviour, public LayoutController {
public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout(int axis) override;
  bool controlsOwnSize() const override { return true; }
  bool AppendInputs(LayoutInputs& out) const override;
};

}  // namespace engine
