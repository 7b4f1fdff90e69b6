// Registration of an opened level with the hub. It runs before the level's first frame, and so
// before the player can press Play.
#include "game/flow/level_view.h"

#include "game/flow/controller.h"
#include "game/flow/event_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/player_controller.h"
#include "game/runner/player_view.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/scene/spline_follower.h"

void LevelView::Start() {
  playerView = GetComponentInChildren<PlayerView>(true);
  if (!playerView) engine::Log("LevelView: the level " + name() + " has no player");
  if (playerView && roadSpline) {
    engine::SplineFollower* follower = playerView->splineFollower.get();
    if (!follower) follower = playerView->GetComponent<engine::SplineFollower>();
    if (follower) follower->SetSpline(roadSpline.get());
  }
  Controller* hub = Controller::self->get();
  if (hub) {
    if (hub->playerController) hub->playerController->playerView = playerView;
    if (hub->levelController) hub->levelController->currentLevelView = engine::Ref<LevelView>(this);
  } else {
    engine::Log("LevelView: no hub is registered; the level " + name() + " stays unplayable");
  }
  EventController::OnLevelLoaded->Raise(*this);
}
