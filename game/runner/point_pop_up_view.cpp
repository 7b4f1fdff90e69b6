// Called by the label's own animation at the end of its clip.
#include "game/runner/point_pop_up_view.h"

#include "platform/core/core.h"

void PointPopUpView::Disable() {
  gameObject().SetActive(false);
}
