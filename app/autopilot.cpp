/*
 * Plays the game frame by frame as a small state machine: menu, an optional coin purchase, the
 * play itself, the result screen, and back to the menu once a new scene's controller appears. Step
 * first finishes a queued click and otherwise runs the handler of the current phase. Handlers
 * don't block; they return and look again on the next frame, and waitFrames_ is the countdown they
 * share for pauses. A level's report is filled in stages: when Play is pressed, when the game-over
 * screen shows, and after the scene change, when it is handed out.
 */
#include "app/autopilot.h"

#include <algorithm>
#include <cmath>

#include "game/economy/incentive_pop_up.h"
#include "game/economy/rate_service.h"
#include "game/flow/controller.h"
#include "game/flow/global_data.h"
#include "game/flow/level_controller.h"
#include "game/flow/level_view.h"
#include "game/flow/player_controller.h"
#include "game/flow/ui_controller.h"
#include "game/runner/camera_controller.h"
#include "game/runner/gate_enabler_view.h"
#include "game/runner/gate_selector_view.h"
#include "game/runner/gate_view.h"
#include "game/runner/gates_view.h"
#include "game/runner/player_costume_view.h"
#include "game/runner/player_slide_movement.h"
#include "game/runner/player_view.h"
#include "game/runner/target_view.h"
#include "game/ui/navigation.h"
#include "game/ui/ui_game_over.h"
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/scene/camera.h"
#include "platform/scene/collider.h"
#include "platform/scene/spline_follower.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

// Looked up at each call rather than kept, because the controller changes with the scene; null
// means there is none at the moment.
Controller* Hub() {
  return Controller::self->get();
}

PlayerView* Player() {
  Controller* hub = Hub();
  if (!hub || !hub->playerController) return nullptr;
  return hub->playerController->playerView.get();
}

engine::Camera* MainCamera() {
  Controller* hub = Hub();
  if (!hub || !hub->cameraController) return nullptr;
  return hub->cameraController->mainCamera.get();
}

bool Active(const engine::Ref<engine::GameObject>& go) {
  return go && go->activeInHierarchy();
}

// The canvases are updated first so that the rectangle reflects this frame's layout. A rectangle
// at x 100 with width 60 gives a centre x of 130. An inactive object or one without a
// RectTransform gives nothing, and the callers then try again on a later frame.
std::optional<engine::Vector2> CentreOf(engine::GameObject& go) {
  auto* rect = go.GetComponent<engine::RectTransform>();
  if (!rect || !go.activeInHierarchy()) return std::nullopt;
  engine::Canvas::ForceUpdateCanvases();
  const engine::Rect r = rect->ScreenRect();
  return engine::Vector2{r.x + r.width / 2, r.y + r.height / 2};
}

// Names of the pieces the level's target wears, which Choose compares with what a gate enables.
// The list is empty while any link to the target is missing, and then the perfect policy falls
// back to its random draw.
std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  Controller* hub = Hub();
  if (!hub || !hub->levelController) return names;
  LevelView* level = hub->levelController->currentLevelView.get();
  if (!level || !level->target) return names;
  for (const auto& piece : level->target->playerCostumeViews)
    if (piece) names.push_back(piece->gameObject().name);
  return names;
}

// Distances ahead and sideways are measured in the space of the player's parent, or in the
// player's own when it has none.
engine::Transform& RigOf(PlayerView& player) {
  return player.transform().parent() ? *player.transform().parent() : player.transform();
}

// The nearest row ahead of the character that still has an open gate.
GatesView* NextRow(const engine::Transform& rig, float maxAhead,
                   const std::vector<engine::Ref<GatesView>>& rows) {
  GatesView* best = nullptr;
  float bestAhead = maxAhead;
  for (const auto& ref : rows) {
    GatesView* row = ref.get();
    if (!row || !row->gameObject().activeInHierarchy()) continue;
    bool open = false;
    for (const auto& gate : row->gateViews) open |= gate && !gate->isChecked;
    if (!open) continue;
    const float ahead = rig.InverseTransformPoint(row->transform().position()).z;
    // A row up to half a unit behind still counts, so one being passed isn't dropped too early.
    // With rows at -0.3 and 12 the one at -0.3 wins; a row exactly at maxAhead is left out.
    if (ahead > -0.5f && ahead < bestAhead) {
      bestAhead = ahead;
      best = row;
    }
  }
  return best;
}

}  // namespace

// The rows of the open level, looked up once per level rather than every frame. A level's rows
// are all built with it, so a level without rows is not searched again; until a level view is
// published the whole world is searched each time, as the level may still be on its way.
const std::vector<engine::Ref<GatesView>>& Autopilot::Rows() {
  Controller* hub = Hub();
  LevelView* level =
      hub && hub->levelController ? hub->levelController->currentLevelView.get() : nullptr;
  // rowsSerial_ starts at -2 and sceneSerial_ at -1, so the two differ until a first search has
  // been made. Afterwards a new controller or another level view makes the list stale.
  if (rowsSerial_ != sceneSerial_ || !level || rowsLevel_.get() != level) {
    rows_.clear();
    // A level's rows are built under its view, so the search stays inside the level.
    const std::vector<GatesView*> found =
        level ? level->gameObject().GetComponentsInChildren<GatesView>()
              : engine::FindObjectsOfType<GatesView>();
    for (GatesView* row : found) rows_.emplace_back(row);
    rowsSerial_ = sceneSerial_;
    rowsLevel_ = level;
  }
  return rows_;
}

// A choice is kept for as long as the row stays the same, so later frames head for the same gate
// instead of drawing again.
GateView* Autopilot::Choose(GatesView& row) {
  if (chosenRow_ == &row && chosenGate_) return chosenGate_;
  std::vector<GateView*> open;
  for (const auto& gate : row.gateViews)
    if (gate && !gate->isChecked && gate->gameObject().activeInHierarchy())
      open.push_back(gate.get());
  if (open.empty()) return nullptr;
  // Drawn under both policies, since it stands when no open gate offers a wanted piece. The range
  // must leave out its upper bound: three open gates have the indices 0 to 2.
  GateView* choice =
      open[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(open.size())))];
  if (policy_ == AutopilotPolicy::Perfect) {
    const auto wanted = TargetNames();
    for (GateView* gate : open) {
      auto* enabler = gate->GetComponent<GateEnablerView>();
      if (enabler && std::find(wanted.begin(), wanted.end(), enabler->toEnable) != wanted.end()) {
        choice = gate;
        break;
      }
    }
  }
  chosenRow_ = &row;
  chosenGate_ = choice;
  return choice;
}

// Only queues the click. The next Step presses and the one after releases, so the press and the
// release fall in different frames.
void Autopilot::Click(engine::Vector2 screen) {
  clickAt_ = screen;
  clickFrames_ = 2;
}

// Returns true when it used this frame for the pointer, and Step then does nothing else. A wait
// set together with a click therefore starts counting only after the release.
bool Autopilot::Clicking() {
  if (clickFrames_ == 2) {
    engine::Scripted().Press(clickAt_);
  } else if (clickFrames_ == 1) {
    engine::Scripted().Release(clickAt_);
  } else {
    return false;
  }
  --clickFrames_;
  return true;
}

void Autopilot::Step() {
  if (Clicking()) return;
  Controller* hub = Hub();
  if (!hub) return;
  const int serial = hub->GetInstanceID();
  // The result button has been pressed and the scene is about to be replaced. A controller with a
  // different instance ID is the sign that this has happened.
  if (phase_ == Phase::Leaving) {
    if (serial == sceneSerial_) return;  // still the old game scene
    if (hasPending_) {
      // The balance is read only now, so that it includes what the result screen paid out. The
      // report is stored before onLevel runs, so a callback already finds it in reports().
      pending_.coins = engine::Prefs::GetInt("VIRTUAL_CURRENCY", 0);
      ++levelsFinished_;
      if (keepReports_) reports_.push_back(pending_);
      hasPending_ = false;
      if (onLevel) onLevel(pending_);
    }
    phase_ = Phase::Menu;
    waitFrames_ = 20;
  }
  // Must come after the Leaving test above: stored earlier, the two IDs would always match and
  // that phase would never end.
  sceneSerial_ = serial;
  switch (phase_) {
    case Phase::Menu:
      StepMenu();
      break;
    case Phase::Buying:
      StepBuying();
      break;
    case Phase::Playing:
      StepPlaying();
      break;
    case Phase::Result:
      StepResult();
      break;
    case Phase::Leaving:
      break;
  }
}

void Autopilot::StepMenu() {
  Controller* hub = Hub();
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  if (Navigation* nav = Navigation::Instance->get(); nav && nav->isLoading) return;
  // Player() is null without a controller, so testing it first also covers the uses of hub after
  // it, and the player read when Play is pressed.
  if (!Player() || !hub->uiController || !Active(hub->uiController->menu)) return;
  // A play is already under way, so join it instead of looking for the Play button.
  if (GlobalData::isInGamePlay.get() || GlobalData::isGameOver.get()) {
    phase_ = Phase::Playing;
    return;
  }
  // A rating prompt over the menu is answered "later" first.
  if (RateService* rate = RateService::Instance->get();
      rate && rate->canvas && rate->canvas->gameObject().activeSelf()) {
    engine::Transform* later =
        rate->popUpBox ? rate->popUpBox->transform().Find("Later Button") : nullptr;
    // The prompt holds up the menu even before it is open, but it is pressed only once isOpen is
    // set.
    if (rate->isOpen && later)
      if (auto centre = CentreOf(later->gameObject())) Click(*centre);
    return;
  }
  // With buyEvery_ at 3, this holds at 2 and 5 started plays, so before the third and the sixth.
  // boughtForPlay_ keeps the return from buying from starting another purchase for the same play.
  if (buyEvery_ > 0 && !boughtForPlay_ && playsStarted_ % buyEvery_ == buyEvery_ - 1) {
    phase_ = Phase::Buying;
    buyStep_ = BuyStep::OpenOffers;
    buyFrames_ = 0;
    return;
  }
  engine::Transform* play = hub->uiController->menu->transform().Find("Play Button");
  if (!play) return;
  if (auto centre = CentreOf(play->gameObject())) {
    Click(*centre);
    ++playsStarted_;
    boughtForPlay_ = false;
    // Record the level as the player sees it when it starts.
    PlayerView* player = Player();
    LevelController* levels = hub->levelController.get();
    pending_ = {};
    pending_.level = LevelController::GetCurrentLevelIndex() + 1;
    if (levels && levels->currentLevelView)
      if (engine::Scene* s = levels->currentLevelView->gameObject().scene())
        pending_.scene = s->name();
    pending_.random = levels && levels->isRandom;
    pending_.pick = player->enableWait;
    playStarted_ = engine::Time::time();
    phase_ = Phase::Playing;
    // The finger must touch down anew in each level. The chosen row is compared by address, so one
    // left over could match a new row built in the same place.
    steering_ = false;
    pickPath_.clear();
    chosenRow_ = nullptr;
    chosenGate_ = nullptr;
  }
}

void Autopilot::StepPlaying() {
  Controller* hub = Hub();
  if (hub->uiController && Active(hub->uiController->gameOver)) {
    // Lifts the finger held since the touchdown, so that the click on the result screen starts
    // with a fresh press.
    if (steering_) engine::Scripted().Release();
    steering_ = false;
    PlayerView* player = Player();
    pending_.seconds = engine::Time::time() - playStarted_;
    pending_.win = hub->levelController && hub->levelController->win;
    if (player) {
      pending_.target = static_cast<int>(player->targetItems.size());
      pending_.matched = 0;
      for (const auto& item : player->collectedItems)
        pending_.matched +=
            std::count(player->targetItems.begin(), player->targetItems.end(), item) > 0;
    }
    hasPending_ = true;
    phase_ = Phase::Result;
    waitFrames_ = 45;
    return;
  }
  PlayerView* player = Player();
  if (!player) return;
  if (player->enableWait)
    Pick();
  else
    Steer();
}

void Autopilot::Steer() {
  PlayerView* player = Player();
  engine::Camera* camera = MainCamera();
  auto* slide = player->GetComponent<PlayerSlideMovement>();
  if (!camera || !slide || slide->toDisableSlide) return;
  const float sy = engine::Screen::height() * 0.3f;
  // The first frame only touches down in the middle of the screen. That sets the anchor which
  // later moves are measured from, so steering starts a frame later.
  if (!steering_) {
    engine::Scripted().Press({engine::Screen::width() * 0.5f, sy});
    steering_ = true;
    return;
  }
  const engine::Transform& rig = RigOf(*player);
  GatesView* row = NextRow(rig, 60.0f, Rows());
  if (!row) return;
  GateView* gate = Choose(*row);
  if (!gate) return;
  const float wantedX = rig.InverseTransformPoint(gate->transform().position()).x;
  // The steering is absolute to where the finger touched down: solve for the screen x whose
  // point, in the camera's frame as the steering reads it, lies the needed distance from the
  // anchor.
  const float wantedViewX =
      slide->startPosition.x + (wantedX - slide->prevPos.x) / slide->horizonalMoveSpeed;
  const float w = static_cast<float>(engine::Screen::width());
  const auto viewX = [&](float screenX) {
    return camera->transform()
        .InverseTransformPoint(camera->ScreenToWorldPoint({screenX, sy, slide->slideOffset}))
        .x;
  };
  // At a fixed depth the view x changes linearly across the screen, so the two edges are enough to
  // interpolate. With edges at -2 and 2, a width of 1080 and a wanted 0.5, s is 2.5 / 4 * 1080 =
  // 675. The clamp keeps the pointer on the screen when the gate lies beyond its edge.
  const float x0 = viewX(0), x1 = viewX(w);
  if (std::fabs(x1 - x0) < 1e-4f) return;
  const float s = std::clamp((wantedViewX - x0) / (x1 - x0) * w, 0.0f, w);
  engine::Scripted().MovePointer({s, sy});
}

void Autopilot::Pick() {
  PlayerView* player = Player();
  engine::Camera* camera = MainCamera();
  if (!camera || !player->splineFollower) return;
  if (!pickPath_.empty()) {
    // Slide over the hangers, then lift over the chosen one.
    if (pickStep_ == 0) {
      engine::Scripted().Press(pickPath_[0]);
    } else if (pickStep_ < static_cast<int>(pickPath_.size()) * 3) {
      engine::Scripted().MovePointer(pickPath_[static_cast<std::size_t>(pickStep_ / 3)]);
    } else {
      engine::Scripted().Release(pickPath_.back());
      pickPath_.clear();
      waitFrames_ = 40;
      return;
    }
    ++pickStep_;
    return;
  }
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  if (player->splineFollower->isPlaying()) return;  // riding: nothing to pick yet
  // Looks only 12 units ahead, against 60 when steering, as a row is picked from while standing
  // still.
  GatesView* row = NextRow(RigOf(*player), 12.0f, Rows());
  if (!row) return;
  GateView* chosen = Choose(*row);
  if (!chosen) return;
  std::vector<std::pair<float, engine::Vector2>> points;
  engine::Vector2 target{0, 0};
  for (const auto& gate : row->gateViews) {
    if (!gate || !gate->gameObject().activeInHierarchy()) continue;
    auto* volume = gate->GetComponent<engine::BoxCollider>();
    // Aims at the middle of the collider, which may lie away from the gate's own origin.
    const engine::Vector3 centre =
        volume ? gate->transform().TransformPoint(volume->center) : gate->transform().position();
    const engine::Vector3 screen = camera->WorldToScreenPoint(centre);
    points.push_back({screen.x, {screen.x, screen.y}});
    if (gate.get() == chosen) target = {screen.x, screen.y};
  }
  // Sorted from left to right on the screen, so the finger sweeps over the row in one direction.
  // The chosen gate is added once more at the end, because the lift happens at the last point.
  std::sort(points.begin(), points.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& p : points) pickPath_.push_back(p.second);
  pickPath_.push_back(target);
  pickStep_ = 0;
}

void Autopilot::StepResult() {
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  UIGameOver* screen = UIGameOver::Instance->get();
  if (!screen) return;
  // The win button takes precedence if both are showing.
  engine::GameObject* button = Active(screen->winButton)    ? screen->winButton.get()
                               : Active(screen->failButton) ? screen->failButton.get()
                                                            : nullptr;
  if (!button) return;
  if (auto centre = CentreOf(*button)) {
    Tell(button == screen->winButton.get() ? AutopilotMoment::Collect : AutopilotMoment::Retry);
    Click(*centre);
    // The click is still only queued here; Step delivers it before it looks at the phase.
    phase_ = Phase::Leaving;
  }
}

void Autopilot::Tell(AutopilotMoment moment) {
  if (onMoment) onMoment(moment);
}

// Opens the coin offers, presses the pack, waits for its coins and closes the offers. A game
// without the offers, or a pack that is not answered (no purchasing service), only costs a
// pause before the play goes on.
void Autopilot::StepBuying() {
  constexpr int kPatience = 600;  // frames
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  IncentivePopUp* offers = IncentivePopUp::Instance->get();
  engine::GameObject* box = offers ? offers->coinPopUpBox.get() : nullptr;
  // Marks the purchase as dealt with even if nothing was bought, or the menu would come straight
  // back here instead of pressing Play.
  const auto playOn = [this] {
    boughtForPlay_ = true;
    phase_ = Phase::Menu;
    waitFrames_ = 10;
  };
  // Overall limit of 2400 counted frames for a step that never gets its button or box; frames
  // spent in waitFrames_ don't count. Pressing the pack restarts the count, so the wait for the
  // coins has its full 600.
  if (!box || ++buyFrames_ > 4 * kPatience) return playOn();
  switch (buyStep_) {
    case BuyStep::OpenOffers: {
      engine::Transform* plus = Hub()->uiController->menu->transform().Find("Coin Offers Button");
      if (!plus) return playOn();
      if (auto centre = CentreOf(plus->gameObject())) {
        Click(*centre);
        buyStep_ = BuyStep::PressPack;
        waitFrames_ = 45;  // the box zooms in
      }
      return;
    }
    case BuyStep::PressPack: {
      if (!box->activeInHierarchy()) return;
      engine::Transform* pack = box->transform().Find("Coin Pack " + std::to_string(kPackCoins));
      if (!pack) {
        buyStep_ = BuyStep::CloseOffers;
        return;
      }
      if (auto centre = CentreOf(pack->gameObject())) {
        // Read before the click, as the coins are recognised by the rise: from 250 the purchase
        // counts as done at 1250 or more.
        balanceBeforeBuy_ = engine::Prefs::GetInt("VIRTUAL_CURRENCY", 0);
        Tell(AutopilotMoment::Buy);
        Click(*centre);
        buyStep_ = BuyStep::AwaitCoins;
        buyFrames_ = 0;
      }
      return;
    }
    case BuyStep::AwaitCoins:
      if (engine::Prefs::GetInt("VIRTUAL_CURRENCY", 0) >= balanceBeforeBuy_ + kPackCoins) {
        Tell(AutopilotMoment::Bought);
        buyStep_ = BuyStep::CloseOffers;
      } else if (buyFrames_ > kPatience) {
        buyStep_ = BuyStep::CloseOffers;
      }
      return;
    case BuyStep::CloseOffers: {
      // Close is pressed again after each pause until the box is gone, and only then does the play
      // go on.
      if (!box->activeInHierarchy()) return playOn();
      engine::Transform* close = box->transform().Find("Close");
      if (!close) return playOn();
      if (auto centre = CentreOf(close->gameObject())) {
        Click(*centre);
        waitFrames_ = 45;  // the box zooms out
      }
      return;
    }
  }
}
