// The badge row: five numbers per block, the first block starting at 1.
#include "game/flow/level_status_view.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

// Rounds up to the multiple of five that ends the block, then steps back four: 7 gives 10, then 6,
// and 10 also gives 6. Zero and negatives give 1.
int LevelStatusView::FirstBadgeNumber(int current) {
  if (current <= 5) return 1;
  const int ceilingMultiple = (current + 4) / 5 * 5;
  return ceilingMultiple - 4;
}

void LevelStatusView::Init() {
  engine::Log("Current level " + std::to_string(currentLevelIndex));
  const int first = FirstBadgeNumber(currentLevelIndex);
  for (std::size_t i = 0; i < levels.size(); ++i) {
    engine::GameObject* badge = levels[i].get();
    // An empty entry still uses up its number, so later badges keep theirs.
    if (!badge) continue;
    const int number = first + static_cast<int>(i);
    if (engine::Transform* child = badge->transform().Find(BADGE_TEXT_NAME))
      if (auto* text = child->gameObject().GetComponent<engine::Text>())
        text->text = std::to_string(number);
    badge->SetActive(number <= currentLevelIndex);
  }
}
