// The start and end of a play. The order of DoGameOver matters: the result screen reads the level
// index while it opens, so the index advances only after it.
#include "game/flow/game_controller.h"

#include <algorithm>
#include <limits>
#include <string>

#include "game/flow/controller.h"
#include "game/flow/event_controller.h"
#include "game/flow/global_data.h"
#include "game/flow/level_controller.h"
#include "game/flow/player_controller.h"
#include "game/flow/ui_controller.h"
#include "game/runner/player_view.h"
#include "game/services/analytics_service.h"
#include "game/ui/navigation.h"
#include "game/ui/sound_manager.h"
#include "game/util/utility_service.h"
#include "platform/core/application.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace {

Controller* Hub() {
  return Controller::self->get();
}

SoundManager* Sounds() {
  return SoundManager::Instance->get();
}

}  // namespace

void GameController::DoReset() {
  GlobalData::isInGamePlay = false;
  GlobalData::isGameOver = false;
  if (SoundManager* sound = Sounds()) sound->PlaySound(sound->menuBG);
}

void GameController::DoPlay() {
  if (GlobalData::isInGamePlay) return;
  Controller* hub = Hub();
  if (!hub || !hub->levelController || !hub->uiController) {
    engine::Log("GameController: DoPlay needs the hub with its level and UI controllers");
    return;
  }
  // In the first frames of a cold start the level scene may not have registered its player yet.
  // Starting then would hide the menu with no ride to end the play, and the gameplay panel would
  // mark the play as running, so no later Play or Back could do anything: wait for the level.
  PlayerView* player = hub->playerController ? hub->playerController->playerView.get() : nullptr;
  if (!player) {
    engine::Log("GameController: no player registered yet; Play waits for the level");
    return;
  }
  LevelController& level = *hub->levelController;
  level.levelStartTime = engine::Application::LocalNow();
  hub->uiController->HideMenu();
  player->StartMoving();
  AnalyticsService::LevelStart(std::to_string(LevelController::GetCurrentLevelIndex()),
                               level.isRandom);
}

void GameController::DoGameOver(bool win, bool ignoreGOCheck) {
  if (GlobalData::isGameOver && !ignoreGOCheck) return;
  if (SoundManager* sound = Sounds()) sound->PlaySound(win ? sound->win : sound->lost);
  GlobalData::isInGamePlay = false;
  GlobalData::isGameOver = true;

  Controller* hub = Hub();
  LevelController* level = hub ? hub->levelController.get() : nullptr;
  if (level) {
    level->win = win;
    // Whole seconds, fraction cut off; absolute, since the local clock may have been set back.
    const int time =
        static_cast<int>(std::min(UtilityService::GetAbsTimeDifference(level->levelStartTime),
                                  static_cast<double>(std::numeric_limits<int>::max())));
    AnalyticsService::LevelFinish(win, std::to_string(LevelController::GetCurrentLevelIndex()),
                                  time, level->isRandom);
  } else {
    engine::Log("GameController: DoGameOver without a level controller; progress not stored");
  }
  if (hub && hub->uiController) hub->uiController->ShowGameOver();
  if (win && level) level->IncreaseLevel();
  EventController::OnGameFinished->Raise(win);
}

void GameController::DoReplay() {
  Navigation::Load(0, true, 0);
}

void GameController::DoRevive() {
  engine::Time::SetTimeScale(1.0f);
  DoReplay();
}
