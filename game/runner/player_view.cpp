// The runner character: taking items, the outfit judgement and the finish. The judgement counts
// every collected entry, so an item replaced later in its slot, or taken twice, still counts.
#include "game/runner/player_view.h"

#include <algorithm>

#include "game/flow/constants.h"
#include "game/flow/controller.h"
#include "game/flow/finish_line_view.h"
#include "game/flow/game_controller.h"
#include "game/flow/level_controller.h"
#include "game/flow/level_view.h"
#include "game/flow/player_controller.h"
#include "game/runner/camera_controller.h"
#include "game/runner/character_pose_view.h"
#include "game/runner/emoji_manager.h"
#include "game/runner/gate_view.h"
#include "game/runner/gates_view.h"
#include "game/runner/player_costume_view.h"
#include "game/runner/player_slide_movement.h"
#include "game/runner/target_view.h"
#include "game/ui/sound_manager.h"
#include "game/util/y_rotation.h"
#include "platform/core/core.h"
#include "platform/core/number_text.h"
#include "platform/input/input.h"
#include "platform/media/particle_system.h"
#include "platform/scene/animation.h"
#include "platform/scene/collider.h"
#include "platform/scene/spline_follower.h"
#include "platform/scene/transform_tweens.h"
#include "platform/scene/virtual_camera.h"

namespace {

// With 5 target pieces, 3 matches give 3 / 5 = 0.6 and win, while 2 give 0.4 and lose.
constexpr float kWinRatio = 0.6f;
constexpr float kChangeSeconds = 0.5f;
constexpr float kGameOverDelay = 1.2f;
// Longer than kGameOverDelay: both waits start in the same OnEndReach call, so the circling would
// begin 1.8 s after the play has been ended.
constexpr float kCameraCircleDelay = 3.0f;

Controller* Hub() {
  return Controller::self->get();
}

// Null when any link from the hub to the level is missing, so OnEndReach tests the result before
// each use.
FinishLineView* FinishLine() {
  Controller* hub = Hub();
  if (!hub || !hub->levelController || !hub->levelController->currentLevelView) return nullptr;
  return hub->levelController->currentLevelView->finishLineView.get();
}

}  // namespace

std::array<PlayerView::Variation*, 9> PlayerView::Variations() {
  return {&var1, &var2, &var3, &var4, &var5, &var6, &var7, &var8, &var9};
}

void PlayerView::Awake() {
  if (!splineFollower) splineFollower = GetComponent<engine::SplineFollower>();
  // The character waits at the start of the track until the play begins.
  if (splineFollower) splineFollower->Pause();
}

void PlayerView::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& volume = other.gameObject();
  if (volume.layer == Layers::Gate) {
    // The trigger volume may sit on a child of the gate, hence the search through the parents.
    // CheckGate itself refuses a gate whose row is already taken.
    if (GateView* gate = volume.GetComponentInParent<GateView>())
      gate->CheckGate();
    else
      engine::Log("PlayerView: gate volume \"" + volume.name + "\" carries no gate");
  }
  // Only pick mode stops here. The runner stays paused until a picked hanger brings StartMoving at
  // the end of OnSelect's routine.
  if (enableWait && volume.layer == Layers::Halt) {
    if (splineFollower) splineFollower->Pause();
    engine::Input::SetCursorVisible(true);
  }
}

void PlayerView::StartMoving() {
  if (splineFollower) splineFollower->Play();
}

void PlayerView::OnSelect(GateView& gateView) {
  // The routine's callback holds a Ref instead of the plain reference, so that it can test whether
  // the gate still exists when it runs.
  engine::Ref<GateView> gate(gateView);
  StartCoroutine(ChangeEffect(
      [gate] {
        if (!gate) return;
        // Both facts are read before CheckGate, which runs the OnCheck handlers and deactivates
        // the gate. If the gate was already taken, CheckGate does nothing, but the row is still
        // closed and the runner still rides on.
        engine::Transform* row = gate->transform().parent();
        const bool inRow = static_cast<bool>(gate->gatesView);
        gate->CheckGate();
        // Only a row's own object is closed: a lone hanger's parent may be the whole level.
        if (row && inRow) row->gameObject().SetActive(false);
      },
      [this] { StartMoving(); }));
}

void PlayerView::ApplyEnabler(Variation& variation, engine::GameObject& toEnable) {
  // The slot's list may contain toEnable itself, so it can be switched off here too; the
  // activation below has to come after this loop.
  for (const engine::Ref<engine::GameObject>& item : variation)
    if (item) item->SetActive(false);
  collectedItems.push_back(toEnable.name);

  engine::Transform& t = toEnable.transform();
  engine::DOKill(t);  // the same item taken again while it still pops
  // Shrunk before it is activated, so the item does not show at its old scale. It grows to 1.2 in
  // 0.2 s and settles at 1.1 after another 0.2 s. The callback holds a Ref because the item may be
  // gone by then.
  t.SetLocalScale(Vect::zero);
  toEnable.SetActive(true);
  engine::Ref<engine::Transform> item(t);
  engine::DOScale(t, 1.2f, 0.2f).OnComplete([item] {
    if (item) engine::DOScale(*item, kWornScale, 0.2f);
  });

  if (poseView) poseView->Pick();
  // In pick mode the pick routine frames the change.
  if (!enableWait) StartCoroutine(ChangeEffect());
}

// toCheckGate runs before the wait and onFinished after it; either may be empty. Both are taken by
// value because the routine outlives the call, and references to the caller's temporaries would
// dangle after the wait.
engine::Routine PlayerView::ChangeEffect(std::function<void()> toCheckGate,
                                         std::function<void()> onFinished) {
  if (toCheckGate) toCheckGate();
  Controller* hub = Hub();
  // The effect belongs to the registered player; this object stands in when the hub has none.
  PlayerView* player = hub && hub->playerController && hub->playerController->playerView
                           ? hub->playerController->playerView.get()
                           : this;
  if (player->selectEffect) player->selectEffect->Play();
  if (SoundManager* sound = SoundManager::Instance->get()) {
    sound->PlaySound(sound->button);
    sound->PlaySound(sound->select);
  }
  co_await engine::WaitForSeconds{kChangeSeconds};
  if (onFinished) onFinished();
}

bool PlayerView::IsWin() {
  // Rebuilt on each call, so a repeated judgement does not count the target's pieces twice.
  targetItems.clear();
  Controller* hub = Hub();
  const TargetView* target = hub && hub->levelController && hub->levelController->currentLevelView
                                 ? hub->levelController->currentLevelView->target.get()
                                 : nullptr;
  if (target)
    for (const engine::Ref<PlayerCostumeView>& piece : target->playerCostumeViews)
      if (piece) targetItems.push_back(piece->gameObject().name);

  // An empty target would divide by zero; a level without a target outfit cannot be won.
  if (targetItems.empty()) {
    engine::Log(target ? "PlayerView: the level's target figure wears no costume pieces; the play "
                         "is lost"
                       : "PlayerView: the level has no target figure; the play is lost");
    return false;
  }
  int matches = 0;
  for (const std::string& item : collectedItems)
    if (std::find(targetItems.begin(), targetItems.end(), item) != targetItems.end()) ++matches;
  const float ratio = static_cast<float>(matches) / static_cast<float>(targetItems.size());
  engine::Log("Matched: " + engine::ShortestDecimal(ratio));
  return ratio >= kWinRatio;
}

// A case-sensitive substring test: "red_shoe_2" passes through "shoe", while "Shoe" does not.
bool PlayerView::IsItem(std::string_view itemName) {
  for (const std::string_view kind : {"shoe", "top", "cap", "coat", "dress", "hair", "skirt"})
    if (itemName.find(kind) != std::string_view::npos) return true;
  return false;
}

engine::Routine PlayerView::StartCameraCircling() {
  co_await engine::WaitForSeconds{kCameraCircleDelay};
  // Looked up after the wait, not before, so the routine works with the hub as it is 3 s later.
  Controller* hub = Hub();
  if (hub && hub->cameraController && hub->cameraController->cameraParent)
    if (YRotation* spin = hub->cameraController->cameraParent->GetComponent<YRotation>())
      spin->SetEnabled(true);
}

// The result is fixed when the routine starts; anything collected or changed during the delay no
// longer alters it.
engine::Routine PlayerView::EndPlayAfterDelay(bool win) {
  co_await engine::WaitForSeconds{kGameOverDelay};
  Controller* hub = Hub();
  if (hub && hub->gameController)
    hub->gameController->DoGameOver(win, false);
  else
    engine::Log("PlayerView: no game controller to end the play");
}

// Judges once and hands that one result to the emoji, the pose and the delayed end, so they cannot
// disagree. The presentation steps are optional and are skipped when their object is missing, but
// the end of the play is scheduled in either case.
void PlayerView::OnEndReach() {
  if (endReached_) return;
  endReached_ = true;

  // Steering writes the local position of its transform in every physics step, which would work
  // against the centring below if that transform is the holder.
  if (PlayerSlideMovement* slide = GetComponent<PlayerSlideMovement>())
    slide->toDisableSlide = true;
  if (holder) {
    engine::DOLocalMove(*holder, Vect::zero, 0.2f);
    engine::DOLocalRotate(*holder, Vect::zero, 0.2f);
  }

  const bool win = IsWin();
  FinishLineView* finish = FinishLine();
  if (!finish) engine::Log("PlayerView: no finish line registered for the level");

  if (win) {
    if (finish && finish->confetti) finish->confetti->Play();
    StartCoroutine(StartCameraCircling());
  }
  if (emojiManager) StartCoroutine(emojiManager->Show(win));
  if (poseView) poseView->Finish(win);
  StartCoroutine(EndPlayAfterDelay(win));

  if (finish && finish->finishCamera) finish->finishCamera->Priority = 100;
  // Switched off before the tween below moves this same transform to the finish line; otherwise
  // the follower and the tween would both be setting its position.
  if (splineFollower) splineFollower->SetEnabled(false);
  if (Controller* hub = Hub();
      hub && hub->cameraController && hub->cameraController->showcaseCamera)
    hub->cameraController->showcaseCamera->gameObject().SetActive(true);
  if (YRotation* spin = GetComponent<YRotation>()) spin->SetEnabled(true);
  if (holder)
    if (engine::Animation* animation = holder->GetComponent<engine::Animation>())
      animation->SetEnabled(true);
  if (sideFloors) sideFloors->SetActive(true);
  if (finish) engine::DOMove(transform(), finish->transform().position(), 0.3f);
}
