// The menu's progress widget.
#include "game/flow/level_info_view.h"

#include <string>

#include "game/flow/level_controller.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

void LevelInfoView::Start() {
  const int n = LevelController::GetCurrentLevelIndex();
  if (levelText) levelText->text = "LEVEL " + std::to_string(n + 1);
  if (dots.empty()) return;
  // The level's place within its block of five, which is also one environment's block.
  const int k = ((n % 5) + 5) % 5;
  for (int i = 0; i <= k && i < static_cast<int>(dots.size()); ++i)
    if (dots[i]) dots[i]->color = completedColor;
}
