/*
 * Deactivates the preview's object at the first update during play.
 */
#include "game/runner/target_preview_view.h"

#include "game/flow/global_data.h"
#include "platform/core/game_object.h"

void TargetPreviewView::Update() {
  if (GlobalData::isInGamePlay.get()) gameObject().SetActive(false);
}
