// The play screen.
#include "game/ui/ui_game_play.h"

#include <algorithm>
#include <string>

#include "game/economy/ad_service.h"
#include "game/flow/controller.h"
#include "game/flow/global_data.h"
#include "game/flow/level_controller.h"
#include "game/ui/score_manager.h"
#include "game/ui/sound_manager.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// Shows the kill count, health and score of the running play. OnEnable makes this screen the
// Instance at every switching on, replacing any earlier one, and both it and Start refresh the
// kill count.
void UIGamePlay::OnEnable() {
  Instance = engine::Ref<UIGamePlay>(this);
  UpdateEnemyStatus();
}

void UIGamePlay::Start() {
  GlobalData::isInGamePlay = true;
  AdService::HideBanner();
  UpdateEnemyStatus();
}

void UIGamePlay::UpdateEnemyStatus() {
  engine::Text* text = enemyRemaining.get();
  Controller* hub = Controller::self->get();
  // The text keeps its old content until a hub with a level controller exists.
  if (!text || !hub || !hub->levelController) return;
  const LevelController& level = *hub->levelController;
  text->text =
      std::to_string(level.currentKilledEnemies) + "/" + std::to_string(level.totalEnemies);
}

void UIGamePlay::UpdateHp(int hp) {
  // Health of 100 fills the bar: 25 gives 0.25, 130 is held at 1 and -5 at 0.
  if (engine::Image* fill = playerHpFill.get())
    fill->fillAmount = std::clamp(static_cast<float>(hp) / 100.0f, 0.0f, 1.0f);
}

void UIGamePlay::UpdateScore() {
  if (engine::Text* text = score.get()) text->text = std::to_string(ScoreManager::score.get());
}

void UIGamePlay::GoToGameOver() {
  if (SoundManager* sound = SoundManager::Instance->get()) sound->PlaySound(sound->button);
}
